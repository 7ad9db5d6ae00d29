// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/dismissed_links.h"

namespace tidings {

namespace {
// Keeps dismissed story links in a SyncedList of bare JSON strings, where each link is its own
// key, with 1000 passed as the size limit and no default links. linkFromJson throws TypeError for
// any stored value that is not a string.
QString linkFromJson(const platform::Json &json)
{
    if (!json.is_string())
        throw platform::TypeError(QStringLiteral("A dismissed link must be a text."));
    return platform::fromStd(json.get<std::string>());
}
} // namespace

DismissedLinks::DismissedLinks()
    : SyncedList<QString>(
        QStringLiteral("dismissed.ttl"), linkFromJson, QStringLiteral("tidings_dismissed_links"),
        [](const QString &link) { return link; },
        [](const QString &link) { return platform::Json(platform::toStd(link)); }, {}, 1000)
{}

} // namespace tidings

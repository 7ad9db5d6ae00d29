// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_url.h"

#include "platform/http_client.h"
#include "platform/text.h"

#include <QUrl>

namespace tidings {

std::optional<QString> feedUrl(const QString &input)
{
    QString text = platform::trimmedView(input).toString();
    // Only a real space marks words; other white space inside is left to the address parser.
    if (text.isEmpty() || text.contains(u' '))
        return std::nullopt;
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    if (!platform::isWebUrl(url) || !url.host().contains(u'.'))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

} // namespace tidings

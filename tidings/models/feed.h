// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/json.h"

#include <QString>

namespace tidings {

// A feed the user reads. Its identity in the feed list is its url.
class Feed {
public:
    Feed(QString url, QString title) : _url(std::move(url)), _title(std::move(title)) {}

    const QString &url() const { return _url; }
    const QString &title() const { return _title; }

    platform::Json toJson() const;
    // Raises TypeError when "url" or "title" is missing or not a text.
    static Feed fromJson(const platform::Json &json);

private:
    QString _url;
    QString _title;
};

} // namespace tidings

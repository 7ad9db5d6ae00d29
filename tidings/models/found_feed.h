// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace tidings {

// A feed offered by discovery, shown until the user adds it. Never stored.
class FoundFeed {
public:
    FoundFeed(QString url, QString title, QString description = {}, std::optional<long long> subscribers = std::nullopt)
        : _url(std::move(url))
        , _title(std::move(title))
        , _description(std::move(description))
        , _subscribers(subscribers)
    {}

    const QString &url() const { return _url; }
    const QString &title() const { return _title; }
    const QString &description() const { return _description; }
    const std::optional<long long> &subscribers() const { return _subscribers; }

private:
    QString _url;
    QString _title;
    QString _description;
    std::optional<long long> _subscribers;
};

} // namespace tidings

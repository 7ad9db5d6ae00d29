// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"
#include "platform/json.h"

#include <QString>
#include <optional>

namespace tidings {

// One story of a feed. Its identity everywhere is its link.
class Story {
public:
    Story(QString title, QString link, QString source, QString summary = {},
          std::optional<platform::Instant> published = std::nullopt, std::optional<QString> imageUrl = std::nullopt);

    const QString &title() const { return _title; }
    const QString &link() const { return _link; }
    const QString &source() const { return _source; }
    const QString &summary() const { return _summary; }
    const std::optional<platform::Instant> &published() const { return _published; }
    const std::optional<QString> &imageUrl() const { return _imageUrl; }

    // Keys in this order: title, link, source, then summary, published and imageUrl only
    // when they carry something.
    platform::Json toJson() const;
    // Raises TypeError for a missing or non-text title, link or source and for optional
    // fields of the wrong type; an unreadable date is dropped, not an error.
    static Story fromJson(const platform::Json &json);

private:
    QString _title;
    QString _link;
    QString _source;
    QString _summary;
    std::optional<platform::Instant> _published;
    std::optional<QString> _imageUrl;
};

} // namespace tidings

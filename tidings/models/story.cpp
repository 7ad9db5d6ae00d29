// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/story.h"

using platform::Json;
using platform::optionalText;
using platform::requiredText;

namespace tidings {

Story::Story(QString title, QString link, QString source, QString summary, std::optional<platform::Instant> published,
             std::optional<QString> imageUrl)
    : _title(std::move(title))
    , _link(std::move(link))
    , _source(std::move(source))
    , _summary(std::move(summary))
    , _published(published)
    , _imageUrl(std::move(imageUrl))
{}

// Keys are added in a fixed order. The three required texts are always written, even when empty.
Json Story::toJson() const
{
    Json j = Json::object();
    j["title"] = platform::toStd(_title);
    j["link"] = platform::toStd(_link);
    j["source"] = platform::toStd(_source);
    if (!_summary.isEmpty())
        j["summary"] = platform::toStd(_summary);
    if (_published)
        j["published"] = platform::toStd(platform::formatIso8601(*_published));
    if (_imageUrl)
        j["imageUrl"] = platform::toStd(*_imageUrl);
    return j;
}

// The required keys are read into locals in order, so a record missing several of them always
// reports the first one.
Story Story::fromJson(const Json &json)
{
    QString title = requiredText(json, "title");
    QString link = requiredText(json, "link");
    QString source = requiredText(json, "source");
    // A missing or null summary becomes an empty text, which matches toJson leaving out empty
    // summaries.
    QString summary = optionalText(json, "summary").value_or(QString());
    std::optional<platform::Instant> published;
    if (auto text = optionalText(json, "published"))
        published = platform::parseIso8601(*text);
    return Story(std::move(title), std::move(link), std::move(source), std::move(summary), published,
                 optionalText(json, "imageUrl"));
}

} // namespace tidings

/*
 * Converts feeds and stories to and from JSON objects and gives each story place a text name. Two
 * local helpers check each key's type and raise platform::TypeError naming the bad key. Both
 * fromJson methods read only through these helpers, while the toJson methods write keys directly.
 * A story's optional fields are written only when they hold something, and read back as empty or
 * absent when their key is missing or null.
 */
#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/models/story_place.h"

#include "platform/errors.h"

using platform::Json;

namespace tidings {

namespace {
// The object check comes first, so an array or number is reported by its type name rather than as
// a missing key.
QString requiredText(const Json &json, const char *key)
{
    if (!json.is_object())
        throw platform::TypeError(QStringLiteral("Expected an object, got %1.").arg(QString::fromUtf8(json.type_name())));
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        throw platform::TypeError(QStringLiteral("\"%1\" must be a text.").arg(QString::fromUtf8(key)));
    // get_ref reads the stored string in place; fromStd then turns it into a QString.
    return platform::fromStd(it->get_ref<const std::string &>());
}

// A missing key and an explicit null give the same result, so writers may leave the key out or set
// it to null.
std::optional<QString> optionalText(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    // Any other type, such as a number, is an error rather than being dropped.
    if (!it->is_string())
        throw platform::TypeError(QStringLiteral("\"%1\" must be a text.").arg(QString::fromUtf8(key)));
    return platform::fromStd(it->get_ref<const std::string &>());
}
} // namespace

Json Feed::toJson() const
{
    Json j = Json::object();
    j["url"] = platform::toStd(_url);
    j["title"] = platform::toStd(_title);
    return j;
}

Feed Feed::fromJson(const Json &json)
{
    // The url is read into a local before the constructor call because argument evaluation order
    // is unspecified; this way a record missing both keys always reports "url".
    QString url = requiredText(json, "url");
    return Feed(std::move(url), requiredText(json, "title"));
}

Story::Story(QString title, QString link, QString source, QString summary,
             std::optional<platform::Instant> published, std::optional<QString> imageUrl)
    : _title(std::move(title)), _link(std::move(link)), _source(std::move(source)),
      _summary(std::move(summary)), _published(published), _imageUrl(std::move(imageUrl))
{
}

Json Story::toJson() const
{
    Json j = Json::object();
    j["title"] = platform::toStd(_title);
    j["link"] = platform::toStd(_link);
    j["source"] = platform::toStd(_source);
    // An empty summary is left out, and fromJson turns a missing summary back into an empty text,
    // so the round trip keeps it.
    if (!_summary.isEmpty())
        j["summary"] = platform::toStd(_summary);
    if (_published)
        j["published"] = platform::toStd(platform::formatIso8601(*_published));
    // A set but empty image url is still written, because only absence is tested.
    if (_imageUrl)
        j["imageUrl"] = platform::toStd(*_imageUrl);
    return j;
}

Story Story::fromJson(const Json &json)
{
    // Reading the three required keys into locals, in order, fixes which missing key is reported
    // first: title, then link, then source.
    QString title = requiredText(json, "title");
    QString link = requiredText(json, "link");
    QString source = requiredText(json, "source");
    QString summary = optionalText(json, "summary").value_or(QString());
    std::optional<platform::Instant> published;
    // Only a text value reaches the date parser; a missing or null "published" leaves the story
    // undated.
    if (auto text = optionalText(json, "published"))
        published = platform::parseIso8601(*text);
    return Story(std::move(title), std::move(link), std::move(source), std::move(summary), published,
                 optionalText(json, "imageUrl"));
}

// Gives the enumerator's qualified name, for example "StoryPlace.later" for StoryPlace::later.
QString toString(StoryPlace place)
{
    switch (place) {
    case StoryPlace::news: return QStringLiteral("StoryPlace.news");
    case StoryPlace::later: return QStringLiteral("StoryPlace.later");
    case StoryPlace::viewed: return QStringLiteral("StoryPlace.viewed");
    case StoryPlace::dismissed: return QStringLiteral("StoryPlace.dismissed");
    }
    // Reached only by a value outside the four places, such as a cast integer, which yields an
    // empty text.
    return {};
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feedly_feeds.h"
#include "tidings/utils/plain_text.h"

#include "platform/errors.h"
#include "platform/json.h"

#include <cmath>

using platform::Json;

namespace tidings {

std::vector<FoundFeed> feedlyFeeds(const QString &text)
{
    // Parse failures come from parseJson. A non-object answer is a TypeError, while a missing or
    // null "results" simply yields no feeds.
    const Json answer = platform::parseJson(text);
    if (!answer.is_object())
        throw platform::TypeError(QStringLiteral("The search answer is not a JSON object."));
    std::vector<FoundFeed> found;
    const auto results = answer.find("results");
    if (results == answer.end() || results->is_null())
        return found;
    if (!results->is_array())
        throw platform::TypeError(QStringLiteral("The search answer's results are not a list."));
    // One result that is not an object fails the whole answer. A result with no string feedId, or
    // one not starting "feed/", is only skipped.
    for (const Json &result : *results) {
        if (!result.is_object())
            throw platform::TypeError(QStringLiteral("A search result is not a JSON object."));
        const auto id = result.find("feedId");
        if (id == result.end() || !id->is_string())
            continue;
        const QString feedId = platform::fromStd(id->get<std::string>());
        if (!feedId.startsWith(QStringLiteral("feed/")))
            continue;
        const QString bare = feedId.mid(5);
        QString url = bare;
        if (url.startsWith(QStringLiteral("http:")))
            url.replace(0, 5, QStringLiteral("https:"));
        const QString title = plainText(platform::optionalText(result, "title").value_or(bare));
        const QString description = plainText(platform::optionalText(result, "description").value_or(QString()));
        std::optional<long long> subscribers;
        const auto count = result.find("subscribers");
        if (count != result.end() && !count->is_null()) {
            if (!count->is_number())
                throw platform::TypeError(QStringLiteral("A search result's subscriber count is not a number."));
            // The count is truncated toward zero, so 12.9 gives 12. A null or missing count leaves
            // it empty, and a non-number throws.
            subscribers = (long long)std::trunc(count->get<double>());
        }
        found.emplace_back(url, title, description, subscribers);
    }
    return found;
}

} // namespace tidings

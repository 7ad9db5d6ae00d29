// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/find_feeds.h"
#include "tidings/services/fetch_feed.h"
#include "tidings/utils/feed_links.h"
#include "tidings/utils/feed_parser.h"
#include "tidings/utils/feed_url.h"
#include "tidings/utils/feedly_feeds.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace tidings {

QUrl feedSearchUrl(const QString &words)
{
    QUrl url(QStringLiteral("https://cloud.feedly.com"));
    // Self-hosters and tests point the search elsewhere; only the origin is taken, the path
    // and the query keys are what the service speaks.
    const QString override = qEnvironmentVariable("TIDINGS_FEED_SEARCH_URL");
    if (!override.isEmpty()) {
        const QUrl given(override, QUrl::StrictMode);
        if (given.isValid() && !given.host().isEmpty()) {
            url.setScheme(given.scheme());
            url.setHost(given.host());
            url.setPort(given.port());
        }
    }
    url.setPath(QStringLiteral("/v3/search/feeds"));
    // Form encoding: a space is "+".
    const QByteArray query = QUrl::toPercentEncoding(platform::trimmedView(words).toString()).replace("%20", "+");
    url.setQuery(QStringLiteral("query=") + QString::fromLatin1(query) + QStringLiteral("&count=20"), QUrl::StrictMode);
    return url;
}

QCoro::Task<std::vector<FoundFeed>> findFeeds(QString text, Reader read)
{
    if (!read)
        read = [](const QString &url) { return fetchText(url); };
    const std::optional<QString> url = feedUrl(text);
    if (!url) {
        const QString answer = co_await read(feedSearchUrl(text).toString(QUrl::FullyEncoded));
        std::vector<FoundFeed> found = feedlyFeeds(answer);
        if (found.empty())
            throw platform::FormatError(
                QStringLiteral("No feeds were found. Try other words, or the address of a site."));
        co_return found;
    }
    const QString body = co_await read(*url);
    const QUrl page(*url);
    try {
        const ParsedFeed feed = parseFeed(body);
        co_return std::vector<FoundFeed>{FoundFeed(*url, feed.title.isEmpty() ? page.host() : feed.title)};
    } catch (const platform::FormatError &) {
        // Not a feed: perhaps a page that says where its feeds are.
    }
    std::vector<FoundFeed> found = feedLinks(body, page);
    if (found.empty())
        throw platform::FormatError(
            QStringLiteral("This page does not say where its feeds are. Try words about the site instead."));
    co_return found;
}

} // namespace tidings

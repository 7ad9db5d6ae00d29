// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/feed_list.h"

namespace tidings {

// Defines the process's feed list: a SyncedList of Feed keyed by url, stored through Feed's JSON
// form and seeded with defaultFeeds. feedList builds the list on first call and never deletes it,
// so the reference it returns stays valid until the process ends.
std::vector<Feed> FeedList::defaultFeeds()
{
    return {
        Feed(QStringLiteral("https://abcnews.go.com/abcnews/topstories"), QStringLiteral("ABC News")),
        Feed(QStringLiteral("https://feeds.bbci.co.uk/news/world/rss.xml"), QStringLiteral("BBC World")),
        Feed(QStringLiteral("https://www.theguardian.com/world/rss"), QStringLiteral("The Guardian")),
        Feed(QStringLiteral("https://theconversation.com/global/articles.atom"), QStringLiteral("The Conversation")),
        Feed(QStringLiteral("https://www.wired.com/feed/rss"), QStringLiteral("WIRED")),
        Feed(QStringLiteral("https://www.nasa.gov/feed/"), QStringLiteral("NASA")),
        Feed(QStringLiteral("https://github.blog/feed/"), QStringLiteral("The GitHub Blog")),
    };
}

FeedList::FeedList()
    : SyncedList<Feed>(
        QStringLiteral("feeds.ttl"), &Feed::fromJson, QStringLiteral("tidings_feeds"),
        [](const Feed &f) { return f.url(); }, [](const Feed &f) { return f.toJson(); }, defaultFeeds())
{}

FeedList &feedList()
{
    // A function-local static is initialised once, even with threads racing. The heap object is
    // never destroyed, so the order of static destruction at exit cannot leave a caller holding a
    // dead list.
    static FeedList *list = new FeedList(); // lives until the process ends
    return *list;
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/models/story_place.h"
#include "tidings/services/dismissed_links.h"
#include "tidings/services/feed_list.h"
#include "tidings/services/kept_stories.h"
#include "tidings/services/story_cache.h"
#include "tidings/utils/feed_parser.h"

#include "platform/shared_run.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace tidings {

// The result of reading one feed. A feed that failed keeps the stories of its last good read.
struct FeedResult {
    std::optional<QString> error;
    Feed feed;
    std::vector<Story> stories;
};

// Reads every feed, merges their stories (each link once, newest first), splits them
// against the kept and dismissed lists into what each screen shows, and moves stories
// between places. Emits changed() when a refresh starts and ends and whenever the split
// changes.
class News : public QObject {
    Q_OBJECT
public:
    using Fetcher = std::function<QCoro::Task<ParsedFeed>(const QString &url, const QString &source)>;

    explicit News(FeedList &feedList, QObject *parent = nullptr);

    // Loads the later, viewed and dismissed lists (the feed list is loaded by the caller).
    QCoro::Task<> load();
    // Syncs all four lists at once; never fails.
    QCoro::Task<> sync();
    // Starts a refresh or joins the one in flight.
    QCoro::Task<> refresh();
    // Shows the stories of the last good read of each listed feed, as kept on the device,
    // until a refresh replaces them; does nothing once a refresh has ended. Returns how many
    // stories that gives.
    std::size_t showCached();
    bool refreshing() const { return _refreshRun.running(); }

    // Reads the four lists again when another copy of the program (the command line beside
    // the window) stored a change, so that this one shows it. Gives whether any list changed.
    bool reloadIfStoreChanged();
    // Checks for such changes every `interval` from now on.
    void watchStore(std::chrono::milliseconds interval);

    // Moves one story to one place; completes when every list change is stored.
    QCoro::Task<> move(const Story &story, StoryPlace place);

    const std::vector<Story> &allStories() const { return _allStories; }
    const std::vector<Story> &newsStories() const { return _newsStories; }
    const std::vector<Story> &dismissedStories() const { return _dismissedStories; }
    // Copies, newest first: the kept lists hold their stories in the order they were added.
    std::vector<Story> laterNewestFirst() const;
    std::vector<Story> viewedNewestFirst() const;
    // What the screen of `place` lists.
    std::vector<Story> stories(StoryPlace place) const;
    // Feed url and error sentence of every feed whose last read failed, in feed-list order.
    const std::vector<std::pair<QString, QString>> &feedErrors() const { return _feedErrors; }
    std::optional<QString> feedErrorFor(const QString &url) const;

    FeedList &feedList() { return _feedList; }
    DismissedLinks &dismissedLinks() { return _dismissedLinks; }
    KeptStories &laterStories() { return _laterStories; }
    KeptStories &viewedStories() { return _viewedStories; }
    StoryCache &storyCache() { return _storyCache; }

    // Reads one feed; by default over HTTP, asking only for what changed since the cached read.
    Fetcher fetcher;

    static std::vector<Story> merge(std::vector<Story> stories);

Q_SIGNALS:
    void changed();

private:
    QTimer *_storeWatch = nullptr;
    QCoro::Task<> pass();
    QCoro::Task<FeedResult> read(Feed feed);
    QCoro::Task<ParsedFeed> readThroughCache(QString url, QString source);
    std::vector<Story> cachedStories(const Feed &feed);
    void split();
    void reshow();

    FeedList &_feedList;
    DismissedLinks _dismissedLinks;
    KeptStories _laterStories;
    KeptStories _viewedStories;
    std::vector<Story> _allStories;
    std::vector<Story> _newsStories;
    std::vector<Story> _dismissedStories;
    std::vector<std::pair<QString, QString>> _feedErrors;
    StoryCache _storyCache;
    bool _refreshed = false; // a refresh has ended
    platform::SharedRun _refreshRun;
};

// The one news service of the process, created at first use with feedList().
News &news();

} // namespace tidings

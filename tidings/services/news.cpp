// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/news.h"

#include "platform/continuation.h"
#include "tidings/services/fetch_feed.h"

#include "tidings/utils/logging.h"

#include "platform/dates.h"
#include "platform/preference_store.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tidings {

// The default fetcher reads through the story cache, but it is a public field and can be replaced.
// Only the viewed list is bounded, to 500 stories, and every refresh runs pass() through the
// shared run.
News::News(FeedList &feedList, QObject *parent)
    : QObject(parent)
    , fetcher([this](const QString &url, const QString &source) { return readThroughCache(url, source); })
    , _feedList(feedList)
    , _laterStories(QStringLiteral("later"))
    , _viewedStories(QStringLiteral("viewed"), 500)
    , _refreshRun([this] { return pass(); })
{
    // A change of the feed list means different feeds to read, so it starts or joins a full
    // refresh, which also syncs.
    connect(&_feedList, &SyncedListBase::changed, this, [this] { refresh(); });
    // A change in these three lists only moves stories between screens, so the stories already
    // read are split again without fetching anything.
    for (SyncedListBase *list :
         std::initializer_list<SyncedListBase *>{&_dismissedLinks, &_laterStories, &_viewedStories})
        connect(list, &SyncedListBase::changed, this, &News::reshow);
    // The screens learn that a refresh started or ended from the same signal as any change.
    connect(&_refreshRun, &platform::SharedRun::started, this, &News::changed);
    connect(&_refreshRun, &platform::SharedRun::finished, this, &News::changed);
}

QCoro::Task<> News::load()
{
    // The three loads run at once; each throws on its own, so wait for all before failing.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(_dismissedLinks.load());
    loads.push_back(_laterStories.load());
    loads.push_back(_viewedStories.load());
    co_await platform::awaitAll(std::move(loads));
}

// QCoro tasks start when they are created, so all four syncs are in flight before the first await;
// awaiting them in turn waits for the slowest.
QCoro::Task<> News::sync()
{
    auto a = _feedList.sync();
    auto b = _dismissedLinks.sync();
    auto c = _laterStories.sync();
    auto d = _viewedStories.sync();
    co_await a;
    co_await b;
    co_await c;
    co_await d;
}

QCoro::Task<> News::refresh()
{
    // This is checked before run(), which makes the run active. Only the call that starts a pass
    // also starts a sync, so callers that join a pass in flight do not each start another one.
    const bool starting = !_refreshRun.running();
    auto run = _refreshRun.run();
    if (starting)
        sync(); // runs on by itself
    co_await run;
}

// This never throws. A failed read gives the error sentence from feedError and the stories of the
// feed's last good read, or none if the feed was never cached.
QCoro::Task<FeedResult> News::read(Feed feed)
{
    try {
        ParsedFeed parsed = co_await fetcher(feed.url(), feed.title());
        co_return FeedResult{std::nullopt, std::move(feed), std::move(parsed.stories)};
    } catch (...) {
        QString error = feedError(std::current_exception());
        // A site that is down, or a device that is offline, should not empty the news.
        std::vector<Story> last = cachedStories(feed);
        co_return FeedResult{std::move(error), std::move(feed), std::move(last)};
    }
}

namespace {
// Cached stories are rebuilt with the feed's current title as their source, because the cache file
// stores them without one.
std::vector<Story> withSource(const std::vector<Story> &stories, const QString &source)
{
    std::vector<Story> out;
    out.reserve(stories.size());
    for (const Story &s : stories)
        out.emplace_back(s.title(), s.link(), source, s.summary(), s.published(), s.imageUrl());
    return out;
}
} // namespace

std::vector<Story> News::cachedStories(const Feed &feed)
{
    const auto cached = _storyCache.find(feed.url());
    return cached ? withSource(cached->stories, feed.title()) : std::vector<Story>();
}

// The validators of the cached read go with the request, so the server can answer that nothing
// changed. With no cached read, `since` stays default and the whole feed is fetched.
QCoro::Task<ParsedFeed> News::readThroughCache(QString url, QString source)
{
    const std::shared_ptr<const CachedFeed> last = _storyCache.find(url);
    FeedValidators since;
    if (last)
        since = last->validators;
    FetchedFeed fetched = co_await fetchFeedIfChanged(url, source, std::move(since));
    if (!fetched.feed) // unchanged: only asked for when there was a cached read
        co_return ParsedFeed{withSource(last->stories, source), last->title};
    // Only a full read replaces the cache entry, on disk as well. A failed fetch throws before
    // this line, which leaves the last good read for read() to fall back on.
    _storyCache.store(url, CachedFeed{fetched.feed->title, fetched.feed->stories, fetched.validators});
    co_return std::move(*fetched.feed);
}

// It neither fetches nor sets _refreshed, so the first pass to end still replaces what this shows.
std::size_t News::showCached()
{
    if (_refreshed)
        return 0; // what the feeds said since is newer
    std::vector<Story> stories;
    for (const Feed &feed : _feedList.items()) {
        std::vector<Story> cached = cachedStories(feed);
        std::move(cached.begin(), cached.end(), std::back_inserter(stories));
    }
    _allStories = merge(std::move(stories));
    split();
    Q_EMIT changed();
    return _allStories.size();
}

QCoro::Task<> News::pass()
{
    // One snapshot of the feed list serves both the reads and keepOnly, so a list that changes
    // during the awaits is not mixed into this pass.
    const std::vector<Feed> feeds = _feedList.items();
    std::vector<QCoro::Task<FeedResult>> reads;
    reads.reserve(feeds.size());
    for (const Feed &feed : feeds)
        reads.push_back(read(feed)); // all in flight at once
    std::vector<FeedResult> results;
    results.reserve(feeds.size());
    // Results are awaited in feed-list order, so merge's tie order and _feedErrors follow the list
    // whatever order the reads finish in.
    for (auto &r : reads)
        results.push_back(co_await r);

    std::vector<Story> stories;
    for (FeedResult &r : results)
        std::move(r.stories.begin(), r.stories.end(), std::back_inserter(stories));
    _allStories = merge(std::move(stories));
    split();
    // The errors are cleared on every pass, so a feed that reads well again loses its error.
    _feedErrors.clear();
    for (const FeedResult &r : results)
        if (r.error)
            _feedErrors.emplace_back(r.feed.url(), *r.error);
    _refreshed = true;
    // This runs after the new stories are in place. It drops the cache entries of feeds that are
    // no longer listed.
    _storyCache.keepOnly(feeds);
}

// Of stories that share a link, the first in input order is kept, which is the one from the
// earlier feed. Dated stories then come newest first, with undated ones after them.
std::vector<Story> News::merge(std::vector<Story> stories)
{
    std::vector<Story> kept;
    kept.reserve(stories.size());
    QSet<QString> seen;
    seen.reserve(qsizetype(stories.size()));
    for (Story &s : stories) {
        if (seen.contains(s.link()))
            continue;
        seen.insert(s.link());
        kept.push_back(std::move(s));
    }
    // A date more than a day ahead is a feed's mistake (or a bid for the top of the list
    // for ever): it sorts as if undated.
    const platform::Instant latest = platform::now() + std::chrono::hours(24);
    // Example: a story dated three days ahead sorts as undated, after every dated story, while one
    // dated two hours ahead still sorts as the newest.
    auto sortDate = [latest](const Story &s) {
        return s.published() && *s.published() <= latest ? s.published() : std::nullopt;
    };
    // Stable, so stories that compare equal keep feed order.
    std::stable_sort(kept.begin(), kept.end(), [&](const Story &a, const Story &b) {
        const auto da = sortDate(a), db = sortDate(b);
        if (da && db)
            return *da > *db;
        // Dated stories go before undated ones. Two undated stories compare equal, so they keep
        // their order.
        return da.has_value() && !db.has_value();
    });
    return kept;
}

// Dismissed takes precedence: a dismissed link shows only under dismissed, even if it is also
// kept. Stories in later or viewed are left out of both vectors, since those screens list the kept
// lists' own copies.
void News::split()
{
    _newsStories.clear();
    _dismissedStories.clear();
    for (const Story &s : _allStories) {
        if (_dismissedLinks.containsKey(s.link()))
            _dismissedStories.push_back(s);
        else if (!_laterStories.containsKey(s.link()) && !_viewedStories.containsKey(s.link()))
            _newsStories.push_back(s);
    }
}

void News::reshow()
{
    split();
    Q_EMIT changed();
}

std::vector<Story> News::laterNewestFirst() const
{
    auto items = _laterStories.items();
    std::reverse(items.begin(), items.end());
    return items;
}

std::vector<Story> News::viewedNewestFirst() const
{
    auto items = _viewedStories.items();
    std::reverse(items.begin(), items.end());
    return items;
}

std::vector<Story> News::stories(StoryPlace place) const
{
    switch (place) {
    case StoryPlace::news:
        return _newsStories;
    case StoryPlace::later:
        return laterNewestFirst();
    case StoryPlace::viewed:
        return viewedNewestFirst();
    case StoryPlace::dismissed:
        return _dismissedStories;
    }
    // This is reached only for a value outside the four places.
    return {};
}

// A linear search over the feeds that have errors; the first entry for the url is returned.
std::optional<QString> News::feedErrorFor(const QString &url) const
{
    for (const auto &[u, text] : _feedErrors)
        if (u == url)
            return text;
    return std::nullopt;
}

// Leaves the story in exactly one place. It is added to the target list and removed from every
// other list that holds its link; moving it to news removes it from all three. Example: moving a
// viewed story to later adds it to later and removes it from viewed.
QCoro::Task<> News::move(const Story &story, StoryPlace place)
{
    const QString link = story.link();
    std::vector<QCoro::Task<>> changes;
    const std::pair<StoryPlace, KeptStories *> kept[] = {{StoryPlace::later, &_laterStories},
                                                         {StoryPlace::viewed, &_viewedStories}};
    for (const auto &[where, list] : kept) {
        if (place == where)
            changes.push_back(list->add(story));
        else if (list->containsKey(link))
            changes.push_back(
                [](KeptStories *l, QString key) -> QCoro::Task<> { co_await l->removeKey(key); }(list, link));
    }
    if (place == StoryPlace::dismissed)
        changes.push_back(_dismissedLinks.add(link));
    else if (_dismissedLinks.containsKey(link))
        changes.push_back([](DismissedLinks *l, QString key) -> QCoro::Task<> {
            co_await l->removeKey(key);
        }(&_dismissedLinks, link));
    // All changes run together, and this completes only when every one has.
    co_await platform::awaitAll(std::move(changes));
}

bool News::reloadIfStoreChanged()
{
    // The cheap check comes first: when no other copy stored a change, no list is read.
    if (!platform::PreferenceStore::instance().changedElsewhere())
        return false;
    bool changedAny = false;
    for (SyncedListBase *list :
         std::initializer_list<SyncedListBase *>{&_feedList, &_dismissedLinks, &_laterStories, &_viewedStories}) {
        try {
            // The reload comes first in the ||, so every list is reloaded even after one has
            // already changed. A list that throws is logged, and the others are still reloaded.
            changedAny = list->reloadIfChanged() || changedAny;
        } catch (const std::exception &e) {
            qCWarning(lcNews).noquote() << "[News]" << list->fileName() << "not reloaded:" << platform::errorText(e);
        }
    }
    return changedAny;
}

void News::watchStore(std::chrono::milliseconds interval)
{
    (void)platform::PreferenceStore::instance().changedElsewhere(); // what was loaded is the baseline
    // The timer is created once; a second call only restarts it with the new interval.
    if (!_storeWatch) {
        _storeWatch = new QTimer(this);
        connect(_storeWatch, &QTimer::timeout, this, [this] { reloadIfStoreChanged(); });
    }
    _storeWatch->start(interval);
}

News &news()
{
    static News *service = new News(feedList()); // lives until the process ends
    return *service;
}

} // namespace tidings

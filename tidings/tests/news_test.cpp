// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/fetch_feed.h"
#include "tidings/services/news.h"

#include "platform/preference_store.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tidings;
using platform::waitForTask;
using platform::testing::TestHttpServer;

namespace {
// Both the title and the link are the given link. A pubDate is added only when a date is passed,
// which lets the tests mix dated and undated stories.
QByteArray rssItem(const QString &link, const QString &date = {})
{
    QString item = QStringLiteral("<item><title>%1</title><link>%1</link>").arg(link);
    if (!date.isEmpty())
        item += QStringLiteral("<pubDate>%1</pubDate>").arg(date);
    return (item + QStringLiteral("</item>")).toUtf8();
}
// Every channel carries the same title, which lets the tests check that a story's source comes
// from the feed list's name instead.
QByteArray rss(const QList<QByteArray> &items)
{
    return "<rss><channel><title>Own title</title>" + items.join() + "</channel></rss>";
}
// Story links in their given order, so whole orderings can be compared at once.
QStringList links(const std::vector<Story> &stories)
{
    QStringList out;
    for (const Story &s : stories)
        out << s.link();
    return out;
}
} // namespace

// The temporary folders stand in for the data and cache homes, so stored lists and cached feeds
// live only for the run. One server serves every test, and its routes are changed partway through.
class NewsTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;
    QTemporaryDir _cache;
    TestHttpServer _server;
    // When true, the delay of 1500 ms exceeds the 500 ms fetch deadline set in storyCache.
    bool _hold = false; // the cached feed answers only after the fetch deadline
    QString url(const char *path) { return _server.url(QString::fromLatin1(path)).toString(); }

private Q_SLOTS:
    // Runs once before any test, so the XDG paths are in place before any FeedList or News touches
    // storage.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", _data.path().toUtf8());
        qputenv("XDG_CACHE_HOME", _cache.path().toUtf8());
        // A server that names the version it sends and answers 304 when asked about it.
        _server.handler = [this](const TestHttpServer::Received &request, TestHttpServer::Route &r) {
            // Returning false leaves the request to the fixed routes.
            if (request.path != "/versioned")
                return false;
            // A request that names ETag "7" gets an empty 304. Otherwise the full feed is sent
            // with that ETag, so the second fetch becomes a conditional one.
            if (request.header("If-None-Match") == "\"7\"")
                r = TestHttpServer::Route{304, {}, {}};
            else
                r = TestHttpServer::Route{200,
                                          rss({rssItem("https://s/kept", "Tue, 10 Jun 2003 04:00:00 GMT")}),
                                          {{"Content-Type", "application/rss+xml"}, {"ETag", "\"7\""}}};
            // The delay applies to both the 304 and the 200.
            r.delayMs = _hold ? 1500 : 0;
            return true;
        };
        // /one and /two share s/b with different dates, and each also carries one undated story.
        _server.route("/one", 200,
                      rss({rssItem("https://s/a", "Tue, 10 Jun 2003 04:00:00 GMT"), rssItem("https://s/nodate1"),
                           rssItem("https://s/b", "Wed, 11 Jun 2003 04:00:00 GMT")}));
        _server.route("/two", 200,
                      rss({rssItem("https://s/nodate2"), rssItem("https://s/b", "Thu, 12 Jun 2003 04:00:00 GMT"),
                           rssItem("https://s/c", "Thu, 12 Jun 2003 05:00:00 GMT")}));
        _server.route("/broken", 500, "no");
    }

    // Everything a refresh does, against feeds served on loopback.
    void refreshMergesSplitsAndRecordsErrors()
    {
        FeedList feeds;
        News service(feeds);
        QVERIFY(waitForTask(feeds.removeKey(feeds.items().front().url())) == 0); // make the list ours
        // Removing every remaining feed leaves only the three added below, in this order.
        for (const Feed &f : feeds.items())
            waitForTask(feeds.remove(f));
        // First is listed before Second, so its copy of the shared s/b is the one that is kept.
        waitForTask(feeds.add(Feed(url("/one"), QStringLiteral("First"))));
        waitForTask(feeds.add(Feed(url("/broken"), QStringLiteral("Broken"))));
        waitForTask(feeds.add(Feed(url("/two"), QStringLiteral("Second"))));
        waitForTask(service.refresh());
        // Dated stories come newest first: c at 12 Jun 05:00, then b from First at 11 Jun, then a.
        // The undated ones follow in feed-list order, and the failing feed adds nothing.
        QCOMPARE(links(service.newsStories()),
                 QStringList({"https://s/c", "https://s/b", "https://s/a", "https://s/nodate1", "https://s/nodate2"}));
        // The copy of the feed listed first wins, source and date included.
        QCOMPARE(service.newsStories()[1].source(), QStringLiteral("First"));
        QCOMPARE(service.feedErrors().size(), size_t(1));
        QCOMPARE(service.feedErrors()[0].first, url("/broken"));
        QCOMPARE(service.feedErrors()[0].second, QStringLiteral("The site answered with error 500."));
        // A feed that answered has no error, so the lookup gives nullopt.
        QVERIFY(!service.feedErrorFor(url("/one")));

        // b is copied because each move changes newsStories.
        const Story b = service.newsStories()[1];
        waitForTask(service.move(b, StoryPlace::later));
        QVERIFY(!links(service.newsStories()).contains(QStringLiteral("https://s/b")));
        QCOMPARE(service.laterNewestFirst().front().link(), QStringLiteral("https://s/b"));
        // This moves c to Later. Moving b again brings it back in front, so Later is ordered by
        // the latest move.
        waitForTask(service.move(service.newsStories()[0], StoryPlace::later));
        waitForTask(service.move(b, StoryPlace::later)); // again: only the order changes
        QCOMPARE(links(service.laterNewestFirst()), QStringList({"https://s/b", "https://s/c"}));

        // Dismissing b takes it out of Later, and viewing it then takes it out of Dismissed.
        waitForTask(service.move(b, StoryPlace::dismissed));
        QVERIFY(!service.laterStories().containsKey(b.link()));
        QCOMPARE(links(service.dismissedStories()), QStringList({"https://s/b"}));
        waitForTask(service.move(b, StoryPlace::viewed));
        QCOMPARE(links(service.viewedNewestFirst()), QStringList({"https://s/b"}));
        QVERIFY(service.dismissedStories().empty());
        // Back in the news, b is gone from Viewed while c stays in Later.
        waitForTask(service.move(b, StoryPlace::news));
        QVERIFY(links(service.newsStories()).contains(b.link()));
        QVERIFY(service.viewedNewestFirst().empty() && service.laterNewestFirst().size() == 1);

        // A dismissed story the feeds stop carrying leaves Dismissed but stays out of the news.
        waitForTask(service.move(b, StoryPlace::dismissed));
        // Once no feed carries b, it drops out of dismissedStories, yet its link stays in
        // dismissedLinks.
        _server.route("/one", 200, rss({}));
        _server.route("/two", 200, rss({}));
        waitForTask(service.refresh());
        QVERIFY(service.dismissedStories().empty());
        QVERIFY(service.dismissedLinks().containsKey(b.link()));
        // b comes back undated, but its remembered link keeps it out of the news and puts it in
        // Dismissed again.
        _server.route("/two", 200, rss({rssItem("https://s/b")}));
        waitForTask(service.refresh());
        QVERIFY(service.newsStories().empty());
        QCOMPARE(service.dismissedStories().size(), size_t(1));
    }

    // The last good read of each feed stays on the device: shown at the next start before
    // any feed answers, kept when the feed fails, reused when the server answers 304.
    void storyCache()
    {
        const QString versioned = url("/versioned");
        // Leaves the versioned feed as the only one. Each block below loads the same stored list
        // again.
        const auto onlyFeed = [&](FeedList &feeds) {
            for (const Feed &f : feeds.items())
                if (f.url() != versioned)
                    waitForTask(feeds.remove(f));
            if (!feeds.containsKey(versioned))
                waitForTask(feeds.add(Feed(versioned, QStringLiteral("Versioned"))));
        };
        {
            FeedList feeds;
            waitForTask(feeds.load());
            News service(feeds);
            onlyFeed(feeds);
            waitForTask(service.refresh());
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            const QString file = service.storyCache().filePath(versioned);
            // The 0x0777 mask keeps the user, group and other bits, so equality means that group
            // and others get no access.
            QCOMPARE(QFile::permissions(file) & 0x0777, QFile::ReadUser | QFile::WriteUser);
            QCOMPARE(QFile::permissions(QFileInfo(file).path()) & 0x0777,
                     QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

            // The second refresh costs exactly one request, a conditional one. The 304 reuses the
            // cached stories with the list's name as source, and records no error.
            const qsizetype before = _server.received().size();
            waitForTask(service.refresh());
            QCOMPARE(_server.received().size(), before + 1);
            QCOMPARE(_server.received().last().header("If-None-Match"), QByteArray("\"7\""));
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            QCOMPARE(service.newsStories()[0].source(), QStringLiteral("Versioned"));
            QVERIFY(service.feedErrors().empty());
        }

        // A restart while the site is slow: the cached story shows at once, stays while the
        // refresh runs, and stays with the feed's error when the site does not answer in time.
        _hold = true;
        // fetchDeadline() is assigned through, so this changes the deadline for every later fetch
        // until it is reset.
        fetchDeadline() = std::chrono::milliseconds(500);
        {
            // New objects over the same storage act as a restart, with the list and cache from the
            // block above.
            FeedList feeds;
            waitForTask(feeds.load());
            News service(feeds);
            const qsizetype before = _server.received().size();
            // Shows the cached story without any request and reports one story shown.
            QCOMPARE(service.showCached(), size_t(1));
            QCOMPARE(_server.received().size(), before);
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            // Not awaited yet, so the cached story can be checked while the delayed answer is
            // pending.
            auto run = service.refresh();
            QVERIFY(service.refreshing());
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            waitForTask(run);
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            QCOMPARE(service.feedErrorFor(versioned).value_or(QString()),
                     QStringLiteral("The site took too long to answer."));
            // Once a refresh has finished, showCached adds nothing.
            QCOMPARE(service.showCached(), size_t(0)); // a refresh has spoken
        }
        _hold = false;
        // Restored so the later tests fetch under the normal deadline.
        fetchDeadline() = std::chrono::seconds(20);

        // A torn file and a deleted folder are both ignored, and the next refresh rebuilds them.
        StoryCache cache;
        const QString file = cache.filePath(versioned);
        // The first pass tears the file by halving it, and the second deletes its whole folder.
        for (const bool deleteFolder : {false, true}) {
            if (deleteFolder) {
                QVERIFY(QDir(QFileInfo(file).path()).removeRecursively());
            } else {
                QFile torn(file);
                QVERIFY(torn.open(QIODevice::ReadWrite));
                QVERIFY(torn.resize(torn.size() / 2));
            }
            FeedList feeds;
            waitForTask(feeds.load());
            News service(feeds);
            // A damaged cache shows nothing, and the torn file is removed.
            QCOMPARE(service.showCached(), size_t(0));
            QVERIFY(service.newsStories().empty());
            QVERIFY(!QFile::exists(file));
            waitForTask(service.refresh());
            // With no cache there is no ETag to send, so a full 200 is fetched and written back.
            QVERIFY(!_server.received().last().header("If-None-Match").size());
            QCOMPARE(links(service.newsStories()), QStringList({"https://s/kept"}));
            QVERIFY(StoryCache().find(versioned));
        }
    }

    void requestsDuringARefreshCostOnePass()
    {
        FeedList feeds;
        News service(feeds);
        int fetches = 0;
        // Replaces network fetching with a 30 ms wait that counts its calls.
        service.fetcher = [&](const QString &, const QString &) -> QCoro::Task<ParsedFeed> {
            ++fetches;
            QTimer t;
            t.start(30);
            co_await t;
            co_return ParsedFeed{};
        };
        int notifications = 0;
        connect(&service, &News::changed, this, [&] { ++notifications; });
        auto first = service.refresh();
        QVERIFY(service.refreshing());
        // Both calls arrive while the first pass is running.
        auto second = service.refresh();
        auto third = service.refresh();
        // Waiting on the third is enough, because it ends only after the follow-up pass, when
        // nothing is refreshing.
        waitForTask(third);
        QVERIFY(!service.refreshing());
        waitForTask(first);
        waitForTask(second);
        // Three calls cost two passes: the one running, and a single extra pass that serves both
        // calls made during it.
        QCOMPARE(fetches, 2 * int(feeds.items().size()));
        QCOMPARE(notifications, 2); // start and end only
    }

    void emptyFeedListAndFeedListChanges()
    {
        FeedList feeds;
        News service(feeds);
        int fetches = 0;
        // Counts fetches without any delay or network.
        service.fetcher = [&](const QString &, const QString &) -> QCoro::Task<ParsedFeed> {
            ++fetches;
            co_return ParsedFeed{};
        };
        waitForTask(feeds.load()); // a change starts from what is stored, so empty that
        for (const Feed &f : feeds.items())
            waitForTask(feeds.remove(f));
        // An empty list refreshes to no stories and no errors.
        waitForTask(service.refresh());
        QVERIFY(service.allStories().empty() && service.newsStories().empty() && service.feedErrors().empty());
        fetches = 0;
        waitForTask(
            feeds.add(Feed(QStringLiteral("https://x/feed"), QStringLiteral("X")))); // starts a refresh by itself
        // QTRY_COMPARE keeps running the event loop until the refresh started by the add has
        // fetched once or the wait times out.
        QTRY_COMPARE(fetches, 1);
    }
};

// Builds a main() that creates a QCoreApplication and runs the slots.
QTEST_GUILESS_MAIN(NewsTest)
#include "news_test.moc"

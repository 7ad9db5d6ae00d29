#include "tidings/services/news.h"

#include "platform/preference_store.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tidings;
using platform::testing::TestHttpServer;
using platform::waitForTask;

namespace {
QByteArray rssItem(const QString &link, const QString &date = {})
{
    QString item = QStringLiteral("<item><title>%1</title><link>%1</link>").arg(link);
    if (!date.isEmpty())
        item += QStringLiteral("<pubDate>%1</pubDate>").arg(date);
    return (item + QStringLiteral("</item>")).toUtf8();
}
QByteArray rss(const QList<QByteArray> &items)
{
    return "<rss><channel><title>Own title</title>" + items.join() + "</channel></rss>";
}
QStringList links(const std::vector<Story> &stories)
{
    QStringList out;
    for (const Story &s : stories)
        out << s.link();
    return out;
}
} // namespace

class NewsTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;
    TestHttpServer _server;
    QString url(const char *path) { return _server.url(QString::fromLatin1(path)).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", _data.path().toUtf8());
        _server.route("/one", 200, rss({rssItem("https://s/a", "Tue, 10 Jun 2003 04:00:00 GMT"), rssItem("https://s/nodate1"),
                                        rssItem("https://s/b", "Wed, 11 Jun 2003 04:00:00 GMT")}));
        _server.route("/two", 200, rss({rssItem("https://s/nodate2"), rssItem("https://s/b", "Thu, 12 Jun 2003 04:00:00 GMT"),
                                        rssItem("https://s/c", "Thu, 12 Jun 2003 05:00:00 GMT")}));
        _server.route("/broken", 500, "no");
    }

    // Everything a refresh does, against feeds served on loopback.
    void refreshMergesSplitsAndRecordsErrors()
    {
        FeedList feeds;
        News service(feeds);
        QVERIFY(waitForTask(feeds.removeKey(feeds.items().front().url())) == 0); // make the list ours
        for (const Feed &f : feeds.items())
            waitForTask(feeds.remove(f));
        waitForTask(feeds.add(Feed(url("/one"), QStringLiteral("First"))));
        waitForTask(feeds.add(Feed(url("/broken"), QStringLiteral("Broken"))));
        waitForTask(feeds.add(Feed(url("/two"), QStringLiteral("Second"))));
        waitForTask(service.refresh());
        QCOMPARE(links(service.newsStories()),
                 QStringList({"https://s/c", "https://s/b", "https://s/a", "https://s/nodate1", "https://s/nodate2"}));
        // The copy of the feed listed first wins, source and date included.
        QCOMPARE(service.newsStories()[1].source(), QStringLiteral("First"));
        QCOMPARE(service.feedErrors().size(), size_t(1));
        QCOMPARE(service.feedErrors()[0].first, url("/broken"));
        QCOMPARE(service.feedErrors()[0].second, QStringLiteral("The site answered with error 500."));
        QVERIFY(!service.feedErrorFor(url("/one")));

        const Story b = service.newsStories()[1];
        waitForTask(service.move(b, StoryPlace::later));
        QVERIFY(!links(service.newsStories()).contains(QStringLiteral("https://s/b")));
        QCOMPARE(service.later().front().link(), QStringLiteral("https://s/b"));
        waitForTask(service.move(service.newsStories()[0], StoryPlace::later));
        waitForTask(service.move(b, StoryPlace::later)); // again: only the order changes
        QCOMPARE(links(service.later()), QStringList({"https://s/b", "https://s/c"}));

        waitForTask(service.move(b, StoryPlace::dismissed));
        QVERIFY(!service.laterStories().containsKey(b.link()));
        QCOMPARE(links(service.dismissedStories()), QStringList({"https://s/b"}));
        waitForTask(service.move(b, StoryPlace::viewed));
        QCOMPARE(links(service.viewed()), QStringList({"https://s/b"}));
        QVERIFY(service.dismissedStories().empty());
        waitForTask(service.move(b, StoryPlace::news));
        QVERIFY(links(service.newsStories()).contains(b.link()));
        QVERIFY(service.viewed().empty() && service.later().size() == 1);

        // A dismissed story the feeds stop carrying leaves Dismissed but stays out of the news.
        waitForTask(service.move(b, StoryPlace::dismissed));
        _server.route("/one", 200, rss({}));
        _server.route("/two", 200, rss({}));
        waitForTask(service.refresh());
        QVERIFY(service.dismissedStories().empty());
        QVERIFY(service.dismissedLinks().containsKey(b.link()));
        _server.route("/two", 200, rss({rssItem("https://s/b")}));
        waitForTask(service.refresh());
        QVERIFY(service.newsStories().empty());
        QCOMPARE(service.dismissedStories().size(), size_t(1));
    }

    void requestsDuringARefreshCostOnePass()
    {
        FeedList feeds;
        News service(feeds);
        int fetches = 0;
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
        auto second = service.refresh();
        auto third = service.refresh();
        waitForTask(third);
        QVERIFY(!service.refreshing());
        waitForTask(first);
        waitForTask(second);
        QCOMPARE(fetches, 2 * int(feeds.items().size()));
        QCOMPARE(notifications, 2); // start and end only
    }

    void emptyFeedListAndFeedListChanges()
    {
        FeedList feeds;
        News service(feeds);
        int fetches = 0;
        service.fetcher = [&](const QString &, const QString &) -> QCoro::Task<ParsedFeed> {
            ++fetches;
            co_return ParsedFeed{};
        };
        for (const Feed &f : feeds.items())
            waitForTask(feeds.remove(f));
        waitForTask(service.refresh());
        QVERIFY(service.allStories().empty() && service.newsStories().empty() && service.feedErrors().empty());
        fetches = 0;
        waitForTask(feeds.add(Feed(QStringLiteral("https://x/feed"), QStringLiteral("X")))); // starts a refresh by itself
        QTRY_COMPARE(fetches, 1);
    }
};

QTEST_GUILESS_MAIN(NewsTest)
#include "news_test.moc"

#include "tidings/services/fetch_feed.h"

#include "platform/errors.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QTcpServer>
#include <QTest>

using namespace tidings;
using platform::testing::TestHttpServer;
using platform::waitForTask;

namespace {
QString errorOf(QCoro::Task<ParsedFeed> task)
{
    try {
        waitForTask(task);
    } catch (const std::exception &e) {
        return feedError(e);
    }
    return QStringLiteral("(no error)");
}
const QByteArray kFeed = "<rss><channel><title>F</title><item><title>T</title><link>https://l</link></item></channel></rss>";
} // namespace

class FetchFeedTest : public QObject {
    Q_OBJECT
    TestHttpServer _server;
private Q_SLOTS:
    void initTestCase()
    {
        _server.route("/feed", 200, kFeed);
        _server.route("/latin1", 200, "<rss><channel><title>Caf\xe9</title></channel></rss>");
        _server.route("/page", 200, "<html><body>hi</body></html>", "text/html");
        _server.route("/empty", 200, "");
        _server.route("/304", 304, "");
        _server.route("/204", 204, "");
        _server.route("/500", 500, "oops");
        TestHttpServer::Route stall;
        stall.body = "<rss><chan";
        stall.stallAfterHeaders = true;
        _server.route("/stall", stall);
        TestHttpServer::Route redirect{302, {}, {{"Location", "/feed"}}};
        _server.route("/moved", redirect);
    }

    void readsAFeedWithItsUserAgent()
    {
        const ParsedFeed feed = waitForTask(fetchFeed(_server.url(QStringLiteral("/feed")).toString(), QStringLiteral("Mine")));
        QCOMPARE(feed.title, QStringLiteral("F"));
        QCOMPARE(feed.stories.at(0).source(), QStringLiteral("Mine"));
        QCOMPARE(_server.received().last().header("User-Agent"), userAgent().toUtf8());
        QVERIFY(userAgent().startsWith(QStringLiteral("Tidings (+https://")));
        QCOMPARE(waitForTask(fetchFeed(_server.url(QStringLiteral("/moved")).toString())).title, QStringLiteral("F"));
    }

    void otherEncodingsBecomeReplacementCharacters()
    {
        QCOMPARE(waitForTask(fetchText(_server.url(QStringLiteral("/latin1")).toString())),
                 QStringLiteral("<rss><channel><title>Caf\ufffd</title></channel></rss>"));
        QCOMPARE(waitForTask(fetchFeed(_server.url(QStringLiteral("/latin1")).toString())).title, QStringLiteral("Caf\ufffd"));
    }

    void failuresAreWorded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("304") << "/304" << "The site answered with error 304.";
        QTest::newRow("204") << "/204" << "The site answered with error 204.";
        QTest::newRow("500") << "/500" << "The site answered with error 500.";
        QTest::newRow("missing") << "/nothing" << "The site answered with error 404.";
        QTest::newRow("html page") << "/page" << "This is not an RSS or Atom feed.";
        QTest::newRow("empty body") << "/empty" << "The site sent an empty page instead of a feed.";
        QTest::newRow("stalled body") << "/stall" << "The site took too long to answer.";
    }
    void failuresAreWorded()
    {
        QFETCH(QString, path);
        QFETCH(QString, sentence);
        fetchDeadline() = std::chrono::milliseconds(500);
        QCOMPARE(errorOf(fetchFeed(_server.url(path).toString())), sentence);
        fetchDeadline() = std::chrono::seconds(20);
    }

    void unreachableAndUnsafeAddresses()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const QString closed = QStringLiteral("http://127.0.0.1:%1/feed").arg(probe.serverPort());
        probe.close();
        QCOMPARE(errorOf(fetchFeed(closed)), QStringLiteral("Could not reach the site."));
        QCOMPARE(errorOf(fetchFeed(QStringLiteral("file:///etc/passwd"))),
                 QStringLiteral("Only web addresses (http or https) can be read."));
        QVERIFY(errorOf(fetchFeed(QStringLiteral("http://exa mple.com/["))).startsWith(QStringLiteral("This is not a web address")));
        // The page itself is fine as text; only the feed step refuses it.
        QVERIFY(waitForTask(fetchText(_server.url(QStringLiteral("/page")).toString())).contains(QStringLiteral("hi")));
    }
};

QTEST_GUILESS_MAIN(FetchFeedTest)
#include "fetch_feed_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/fetch_feed.h"

#include "platform/errors.h"
#include "platform/http_client.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace tidings;
using platform::waitForTask;
using platform::testing::TestHttpServer;

namespace {
// Runs the task to its end and turns any thrown std::exception into the sentence feedError builds
// from it. A task that finishes without throwing yields "(no error)", so a comparison with an
// expected error still fails and shows why.
QString errorOf(QCoro::Task<ParsedFeed> task)
{
    try {
        waitForTask(task);
    } catch (const std::exception &e) {
        return feedError(e);
    }
    return QStringLiteral("(no error)");
}
// A minimal RSS document: a titled channel with one item whose link is absolute. Several routes
// reuse it.
const QByteArray kFeed =
    "<rss><channel><title>F</title><item><title>T</title><link>https://l</link></item></channel></rss>";

// gzip as servers send it: header, the raw deflate stream, CRC-32 and length.
QByteArray gzip(const QByteArray &data)
{
    // qCompress output is wrapped in its own framing, which gzip does not use.
    const QByteArray z = qCompress(data); // 4-byte length, 2-byte zlib header, deflate, 4-byte Adler-32
    // The fixed 10-byte gzip header that comes before the deflate stream.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // Dropping the first six bytes (the length and the zlib header) and the last four (the
    // Adler-32) leaves the raw deflate stream, so the length passed to mid is the size minus those
    // ten bytes.
    out += z.mid(6, z.size() - 10);
    // Bitwise CRC-32 with the reflected polynomial, started at all ones and inverted at the end,
    // as gzip requires.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= uchar(c);
        // Each step shifts right and XORs in the polynomial only when the bit shifted out was 1:
        // 0u - (crc & 1u) is all ones or zero and serves as that mask.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The trailer holds the CRC-32 and then the input length, each written low byte first.
    for (const quint32 word : {crc, quint32(data.size())})
        for (int k = 0; k < 4; ++k)
            out += char((word >> (8 * k)) & 0xFF);
    return out;
}
} // namespace

// Runs fetchFeed, fetchText and fetchFeedIfChanged against a local test server whose routes are
// set up once in initTestCase. Some tests add routes or change shared limits, and then put the
// limits back.
class FetchFeedTest : public QObject {
    Q_OBJECT
    TestHttpServer _server;
private Q_SLOTS:
    void initTestCase()
    {
        _server.route("/feed", 200, kFeed);
        // The title holds a lone high byte that is not valid UTF-8, and there is no charset header
        // to say otherwise.
        _server.route("/latin1", 200, "<rss><channel><title>Caf\xe9</title></channel></rss>");
        _server.route("/page", 200, "<html><body>hi</body></html>", "text/html");
        _server.route("/empty", 200, "");
        _server.route("/304", 304, "");
        _server.route("/204", 204, "");
        _server.route("/500", 500, "oops");
        // /stall sends its headers and part of a body and then stops, so only the fetch deadline
        // can end the read.
        TestHttpServer::Route stall;
        stall.body = "<rss><chan";
        stall.stallAfterHeaders = true;
        _server.route("/stall", stall);
        // A 302 with a relative Location; the test expects /moved to end at the content of /feed.
        TestHttpServer::Route redirect{302, {}, {{"Location", "/feed"}}};
        _server.route("/moved", redirect);
        // The header names ISO-8859-1, yet the test expects byte \x80 to become the euro sign.
        // That only holds if the declared label is read as windows-1252.
        _server.route("/cp1252",
                      TestHttpServer::Route{200,
                                            "<rss><channel><title>Caf\xe9 cr\xe8me \x80</title></channel></rss>",
                                            {{"Content-Type", "application/rss+xml; charset=ISO-8859-1"}}});
        _server.route("/gzip",
                      TestHttpServer::Route{
                          200, gzip(kFeed), {{"Content-Type", "application/xml"}, {"Content-Encoding", "gzip"}}});
        // The item link story/1 is relative. Reached through the 301 from /jump, it must resolve
        // against /dir/relative, giving /dir/story/1.
        _server.route(
            "/dir/relative", 200,
            "<rss><channel><title>R</title><item><title>T</title><link>story/1</link></item></channel></rss>");
        _server.route("/jump", TestHttpServer::Route{301, {}, {{"Location", "/dir/relative"}}});
        // Answers 304 to a request that names the version it has.
        _server.handler = [](const TestHttpServer::Received &request, TestHttpServer::Route &r) {
            // Only /etag is answered here; for any other path the handler returns false.
            if (request.path != "/etag")
                return false;
            // A request that carries the ETag handed out earlier gets a 304 with no headers; any
            // other request gets a 200 with both validators.
            if (request.header("If-None-Match") == "\"v1\"")
                r = TestHttpServer::Route{304, {}, {}};
            else
                r = TestHttpServer::Route{
                    200, kFeed, {{"ETag", "\"v1\""}, {"Last-Modified", "Tue, 15 Dec 2026 10:00:00 GMT"}}};
            return true;
        };
    }

    void readsAFeedWithItsUserAgent()
    {
        // The second argument is the source name stamped on each story.
        const ParsedFeed feed =
            waitForTask(fetchFeed(_server.url(QStringLiteral("/feed")).toString(), QStringLiteral("Mine")));
        QCOMPARE(feed.title, QStringLiteral("F"));
        QCOMPARE(feed.stories.at(0).source(), QStringLiteral("Mine"));
        // The header the server recorded must be exactly userAgent() in UTF-8.
        QCOMPARE(_server.received().last().header("User-Agent"), userAgent().toUtf8());
        QVERIFY(userAgent().startsWith(QStringLiteral("Tidings (+https://")));
        QCOMPARE(waitForTask(fetchFeed(_server.url(QStringLiteral("/moved")).toString())).title, QStringLiteral("F"));
    }

    void otherEncodingsBecomeReplacementCharacters()
    {
        // With no charset declared, the body is read as UTF-8, and the invalid byte becomes U+FFFD
        // in both fetchText and fetchFeed.
        QCOMPARE(waitForTask(fetchText(_server.url(QStringLiteral("/latin1")).toString())),
                 QStringLiteral("<rss><channel><title>Caf\ufffd</title></channel></rss>"));
        QCOMPARE(waitForTask(fetchFeed(_server.url(QStringLiteral("/latin1")).toString())).title,
                 QStringLiteral("Caf\ufffd"));
    }

    void declaredEncodingsAndCompressedAnswers()
    {
        QCOMPARE(waitForTask(fetchFeed(_server.url(QStringLiteral("/cp1252")).toString())).title,
                 QStringLiteral("Café crème €"));
        QCOMPARE(waitForTask(fetchText(_server.url(QStringLiteral("/cp1252")).toString())),
                 QStringLiteral("<rss><channel><title>Café crème €</title></channel></rss>"));
        // The network manager asks for compressed answers by itself and decodes them.
        const ParsedFeed zipped = waitForTask(fetchFeed(_server.url(QStringLiteral("/gzip")).toString()));
        QCOMPARE(zipped.stories.at(0).link(), QStringLiteral("https://l"));
        // The recorded Accept-Encoding header shows that gzip was asked for, and the decoded body
        // parses as kFeed.
        QVERIFY(_server.received().last().header("Accept-Encoding").contains("gzip"));
    }

    // Relative links resolve against the address the feed was finally read from.
    void relativeLinksAfterARedirect()
    {
        const ParsedFeed feed = waitForTask(fetchFeed(_server.url(QStringLiteral("/jump")).toString()));
        QCOMPARE(feed.stories.at(0).link(), _server.url(QStringLiteral("/dir/story/1")).toString());
    }

    void conditionalRequests()
    {
        const QString url = _server.url(QStringLiteral("/etag")).toString();
        // Empty validators send no conditional headers; the ETag and Last-Modified of the 200
        // answer come back in validators.
        const FetchedFeed first = waitForTask(fetchFeedIfChanged(url, QStringLiteral("S"), {}));
        QVERIFY(first.feed);
        QCOMPARE(first.feed->stories.at(0).source(), QStringLiteral("S"));
        QCOMPARE(first.validators.etag, QByteArray("\"v1\""));
        QCOMPARE(first.validators.lastModified, QByteArray("Tue, 15 Dec 2026 10:00:00 GMT"));
        QVERIFY(_server.received().last().header("If-None-Match").isEmpty());

        // Passing first.validators sends both If-None-Match and If-Modified-Since. The 304 that
        // answers leaves feed empty.
        const FetchedFeed second = waitForTask(fetchFeedIfChanged(url, QStringLiteral("S"), first.validators));
        QVERIFY(!second.feed);
        QCOMPARE(second.validators.etag, QByteArray("\"v1\"")); // kept though the 304 left them out
        QCOMPARE(_server.received().last().header("If-None-Match"), QByteArray("\"v1\""));
        QCOMPARE(_server.received().last().header("If-Modified-Since"), QByteArray("Tue, 15 Dec 2026 10:00:00 GMT"));
    }

    void failuresAreWorded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sentence");
        // For a plain fetch, 304 and 204 count as failures just as 404 and 500 do, and each is
        // worded with its status.
        QTest::newRow("304") << "/304"
                             << "The site answered with error 304.";
        QTest::newRow("204") << "/204"
                             << "The site answered with error 204.";
        QTest::newRow("500") << "/500"
                             << "The site answered with error 500.";
        QTest::newRow("missing") << "/nothing"
                                 << "The site answered with error 404.";
        QTest::newRow("html page") << "/page"
                                   << "This is not an RSS or Atom feed.";
        QTest::newRow("empty body") << "/empty"
                                    << "The site sent an empty page instead of a feed.";
        QTest::newRow("stalled body") << "/stall"
                                      << "The site took too long to answer.";
    }
    void failuresAreWorded()
    {
        QFETCH(QString, path);
        QFETCH(QString, sentence);
        // The 500 ms deadline lets the /stall row fail quickly; afterwards it is set back to 20 s.
        fetchDeadline() = std::chrono::milliseconds(500);
        QCOMPARE(errorOf(fetchFeed(_server.url(path).toString())), sentence);
        fetchDeadline() = std::chrono::seconds(20);
    }

    void unreachableAndUnsafeAddresses()
    {
        // Listening on port 0 gets a free port from the system. Closing the server right away
        // leaves a port that nothing listens on, so the connection fails.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const QString closed = QStringLiteral("http://127.0.0.1:%1/feed").arg(probe.serverPort());
        probe.close();
        QCOMPARE(errorOf(fetchFeed(closed)), QStringLiteral("Could not reach the site."));
        // Schemes other than http and https are refused. A string with a space and an unbalanced
        // bracket is not accepted as an address.
        QCOMPARE(errorOf(fetchFeed(QStringLiteral("file:///etc/passwd"))),
                 QStringLiteral("Only web addresses (http or https) can be read."));
        QVERIFY(errorOf(fetchFeed(QStringLiteral("http://exa mple.com/[")))
                    .startsWith(QStringLiteral("This is not a web address")));
        // The page itself is fine as text; only the feed step refuses it.
        QVERIFY(waitForTask(fetchText(_server.url(QStringLiteral("/page")).toString())).contains(QStringLiteral("hi")));
    }

    // One answer cannot take all the memory: a body past the limit is refused by its declared
    // length, and an endless stream is cut off as soon as it passes the limit.
    void bodiesAreCapped()
    {
        // The limit is shared state; the scope guard puts it back even when a comparison returns
        // early.
        const qint64 before = maxFeedBytes();
        maxFeedBytes() = 256 * 1024;
        const auto restore = qScopeGuard([before] { maxFeedBytes() = before; });
        // A 256 KiB limit is under one megabyte, so the expected wording shows 0 MB.
        const QString tooLarge = QStringLiteral(
            "The site sent more than 0 MB, far more than any feed or page, so Tidings stopped reading it.");
        // 1 MiB of spaces before the feed puts the body well past the limit.
        _server.route("/huge", 200, QByteArray(1024 * 1024, ' ') + kFeed);
        QCOMPARE(errorOf(fetchFeed(_server.url(QStringLiteral("/huge")).toString())), tooLarge);
        TestHttpServer::Route packed;
        // 8 MiB of spaces compresses to little on the wire, so the refusal shows the limit applies
        // to the decoded bytes.
        packed.body = gzip(QByteArray(8 * 1024 * 1024, ' ') + kFeed);
        packed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        _server.route("/packed", packed);
        QCOMPARE(errorOf(fetchFeed(_server.url(QStringLiteral("/packed")).toString())), tooLarge);

        // A bare server that sends chunked headers and never ends the body, so there is no overall
        // length to check in advance.
        QTcpServer endless;
        QVERIFY(endless.listen(QHostAddress::LocalHost, 0));
        QTimer pump;
        QList<QTcpSocket *> clients;
        connect(&endless, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *client = endless.nextPendingConnection();
            clients << client;
            client->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nTransfer-Encoding: chunked\r\n\r\n");
        });
        const QByteArray chunk = "4000\r\n" + QByteArray(0x4000, ' ') + "\r\n";
        // Every millisecond, each client gets another chunk while less than 1 MiB is still queued.
        // This keeps the stream flowing without letting the test's own buffer grow without end.
        connect(&pump, &QTimer::timeout, this, [&] {
            for (QTcpSocket *c : clients)
                if (c->bytesToWrite() < 1024 * 1024)
                    c->write(chunk);
        });
        pump.start(1);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(errorOf(fetchFeed(QStringLiteral("http://127.0.0.1:%1/feed").arg(endless.serverPort()))), tooLarge);
        // Finishing under 15 s, below the 20 s deadline, shows that the cap ended the read and the
        // deadline did not.
        QVERIFY(timer.elapsed() < 15000);
    }

    // Requests beyond the bound wait for a free place instead of each opening a connection.
    void requestsInFlightAreBounded()
    {
        // limit refers to the shared setting, so assigning to it changes it for every request
        // until the guard restores it.
        int &limit = platform::maxRequestsInFlight();
        const int before = limit;
        limit = 2;
        const auto restore = qScopeGuard([&limit, before] { limit = before; });
        TestHttpServer::Route slow;
        slow.body = kFeed;
        // Each answer is held back 300 ms before it is sent.
        slow.delayMs = 300;
        _server.route("/slow", slow);
        QElapsedTimer timer;
        timer.start();
        std::vector<QCoro::Task<ParsedFeed>> reads;
        for (int i = 0; i < 6; ++i)
            reads.push_back(fetchFeed(_server.url(QStringLiteral("/slow")).toString()));
        for (auto &r : reads)
            QCOMPARE(waitForTask(r).stories.size(), size_t(1));
        // Six requests taken two at a time need three rounds of 300 ms, at least 900 ms in all;
        // the 850 ms threshold leaves slack for timer granularity.
        QVERIFY2(timer.elapsed() >= 850, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(FetchFeedTest)
#include "fetch_feed_test.moc"

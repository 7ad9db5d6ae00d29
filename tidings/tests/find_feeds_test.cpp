// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/fetch_feed.h"
#include "tidings/services/find_feeds.h"
#include "tidings/utils/feed_links.h"
#include "tidings/utils/feed_url.h"
#include "tidings/utils/feedly_feeds.h"

#include "platform/errors.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QTest>

using namespace tidings;
using platform::waitForTask;
using platform::testing::TestHttpServer;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies rows that the
// same-named slot reads with QFETCH.
class FindFeedsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs typed text with the address feedUrl should give. An empty expected address
    // stands for nullopt, which marks the text as search words.
    void feedUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url"); // empty: words
        // Surrounding spaces are trimmed, and a bare host is given https with no trailing slash
        // added.
        QTest::newRow("host only") << " example.com "
                                   << "https://example.com";
        // The scheme and host are lowercased, the path keeps its case, and http is not raised to
        // https.
        QTest::newRow("http kept") << "HTTP://Example.com/feed"
                                   << "http://example.com/feed";
        QTest::newRow("several words") << "space news"
                                       << "";
        // A single word with no dot is still treated as words, not as a host.
        QTest::newRow("one word") << "wired"
                                  << "";
        // An ftp address gives no address at all.
        QTest::newRow("ftp") << "ftp://example.com/x"
                             << "";
        // A tab does not split the text into words. It is percent-encoded as %09 inside the path,
        // so only spaces mark words.
        QTest::newRow("tab is not a space") << "example.com/a\tb"
                                            << "https://example.com/a%09b";
    }
    void feedUrl()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        // value_or(QString()) turns nullopt into the empty string that the rows use for words.
        QCOMPARE(tidings::feedUrl(text).value_or(QString()), url);
    }

    // Of the six links, only two survive. The second link resolves to the same address as the
    // first and is dropped, so the first title wins. A rel that only says stylesheet, a text/html
    // type and a blank href are all skipped. The padded, uppercase Atom type is still accepted,
    // and its relative href resolves against /blog/.
    void pageLinks()
    {
        const QString html = QString::fromUtf8(
            "<html><head><title> Site </title>"
            "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"/feed.xml\" title=\"Main\">"
            "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"https://ex.com/feed.xml\" title=\"Again\">"
            "<link rel=\"alternate stylesheet\" type=\" APPLICATION/ATOM+XML \" href=\"atom.xml\">"
            "<link rel=\"stylesheet\" type=\"application/rss+xml\" href=\"/css\">"
            "<link rel=\"alternate\" type=\"text/html\" href=\"/fr\">"
            "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"  \">"
            "</head></html>");
        const auto found = feedLinks(html, QUrl(QStringLiteral("https://ex.com/blog/")));
        QCOMPARE(found.size(), size_t(2));
        QCOMPARE(found[0].url(), QStringLiteral("https://ex.com/feed.xml"));
        QCOMPARE(found[0].title(), QStringLiteral("Main"));
        QCOMPARE(found[1].url(), QStringLiteral("https://ex.com/blog/atom.xml"));
        QCOMPARE(found[1].title(), QStringLiteral("Site"));
        // With unquoted attributes, no title attribute and no title element, the title falls back
        // to the base address's host.
        const auto untitled = feedLinks(QString::fromUtf8("<link rel=alternate type=application/rss+xml href=f>"),
                                        QUrl(QStringLiteral("https://ex.com/")));
        QCOMPARE(untitled.at(0).title(), QStringLiteral("ex.com"));
    }

    // The topic/ entry is skipped because only feed/ ids become feeds. A null title falls back to
    // the address after feed/, while the url itself is raised to https. The description loses its
    // tags and collapses runs of spaces. Subscribers of 12.9 are truncated to 12, and an entity in
    // the title is decoded.
    void searchAnswers()
    {
        const auto found = feedlyFeeds(
            QString::fromUtf8("{\"results\":[{\"feedId\":\"topic/tech\"},{\"feedId\":\"feed/http://a.com/"
                              "rss\",\"title\":null,\"description\":\"<b>Big</b>  news\",\"subscribers\":12.9},"
                              "{\"feedId\":\"feed/https://b.com/atom\",\"title\":\"B &amp; C\"}]}"));
        QCOMPARE(found.size(), size_t(2));
        QCOMPARE(found[0].url(), QStringLiteral("https://a.com/rss"));
        QCOMPARE(found[0].title(), QStringLiteral("http://a.com/rss"));
        QCOMPARE(found[0].description(), QStringLiteral("Big news"));
        QVERIFY(found[0].subscribers() == std::optional<long long>(12));
        QCOMPARE(found[1].title(), QStringLiteral("B & C"));
        QVERIFY(!found[1].subscribers());
        // An object with no results gives an empty list, while text that is not JSON, a top-level
        // array or a title that is not a string each throw.
        QVERIFY(feedlyFeeds(QStringLiteral("{}")).empty());
        QVERIFY_THROWS_EXCEPTION(platform::FormatError, feedlyFeeds(QStringLiteral("<html>")));
        QVERIFY_THROWS_EXCEPTION(platform::TypeError, feedlyFeeds(QStringLiteral("[]")));
        QVERIFY_THROWS_EXCEPTION(platform::TypeError,
                                 feedlyFeeds(QString::fromUtf8("{\"results\":[{\"feedId\":\"feed/x\",\"title\":3}]}")));
    }

    // The finder end to end against a loopback site and search service.
    void findFeedsEndToEnd()
    {
        // The server runs on loopback, and each route gives a path its status, its body and an
        // optional content type.
        TestHttpServer server;
        server.route("/feed", 200, "<rss><channel><title>The Feed</title></channel></rss>");
        // An Atom feed with no title, used to check that the host stands in as the title.
        server.route("/untitled", 200, "<feed xmlns='http://www.w3.org/2005/Atom'/>");
        server.route("/page", 200,
                     "<html><head><link rel=\"alternate\" type=\"application/rss+xml\" href=\"/feed\"></head></html>",
                     "text/html");
        server.route("/bare", 200, "<html><body>nothing</body></html>", "text/html");
        server.route("/v3/search/feeds", 200,
                     "{\"results\":[{\"feedId\":\"feed/https://found.example/rss\",\"title\":\"Found\"}]}",
                     "application/json");
        // Only the scheme, host and port of this address are used. The request still arrives at
        // /v3/search/feeds with a query, as the recorded path shows.
        qputenv("TIDINGS_FEED_SEARCH_URL", server.url(QStringLiteral("/ignored/path")).toString().toUtf8());

        // waitForTask drives the coroutine to its end and rethrows what it threw.
        auto find = [](const QString &text) { return waitForTask(findFeeds(text)); };
        // Returns the message feedError gives for the exception, or an empty string when the find
        // succeeds, so an unexpected success shows up as a mismatch.
        auto failure = [](const QString &text) {
            try {
                waitForTask(findFeeds(text));
            } catch (const std::exception &e) {
                return feedError(e);
            }
            return QString();
        };
        // Loopback has no dot in "localhost", so the addresses below use 127.0.0.1.
        const QString base = server.url().toString();
        QCOMPARE(find(base + QStringLiteral("feed")).at(0).title(), QStringLiteral("The Feed"));
        QCOMPARE(find(base + QStringLiteral("untitled")).at(0).title(), QStringLiteral("127.0.0.1"));
        // The page is not a feed, so its alternate link is followed and the relative /feed is
        // resolved against the page.
        QCOMPARE(find(base + QStringLiteral("page")).at(0).url(), base + QStringLiteral("feed"));
        QCOMPARE(failure(base + QStringLiteral("bare")),
                 QStringLiteral("This page does not say where its feeds are. Try words about the site instead."));

        // The text is trimmed, spaces become '+', '&' becomes %26, and count=20 is always
        // appended.
        const auto words = find(QStringLiteral("  space & news "));
        QCOMPARE(words.at(0).url(), QStringLiteral("https://found.example/rss"));
        QCOMPARE(server.received().last().path, QByteArray("/v3/search/feeds?query=space+%26+news&count=20"));
        // Routing the same path again replaces its answer. The new answer holds only a topic
        // entry, which is skipped, so the search finds nothing and fails.
        server.route("/v3/search/feeds", 200, "{\"results\":[{\"feedId\":\"topic/x\"}]}", "application/json");
        QCOMPARE(failure(QStringLiteral("nothing here")),
                 QStringLiteral("No feeds were found. Try other words, or the address of a site."));
        // With the variable gone, the search falls back to the public Feedly address.
        qunsetenv("TIDINGS_FEED_SEARCH_URL");
        QCOMPARE(feedSearchUrl(QStringLiteral("a b")).toString(),
                 QStringLiteral("https://cloud.feedly.com/v3/search/feeds?query=a+b&count=20"));
    }
};

// Builds a main() that creates a QCoreApplication and runs the slots. The .moc include is needed
// because Q_OBJECT sits in a .cpp file.
QTEST_GUILESS_MAIN(FindFeedsTest)
#include "find_feeds_test.moc"

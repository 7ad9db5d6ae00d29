#include "tidings/utils/feed_parser.h"

#include "platform/errors.h"

#include <QTest>

using namespace tidings;

namespace {
QString rss(const QString &items, const QString &title = QStringLiteral("Chan"))
{
    return QString::fromUtf8("<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:atom=\"http://www.w3.org/2005/Atom\">"
                          "<channel><title>%1</title>%2</channel></rss>")
        .arg(title, items);
}
QString atom(const QString &entries)
{
    return QString::fromUtf8("<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"html\">A &amp;amp; B</title>%1</feed>").arg(entries);
}
} // namespace

class FeedParserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One item per row; columns give the story it must become ("" link: skipped).
    void items_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("published");

        QTest::newRow("guid as link") << rss("<item><title>T</title><guid>https://g/1</guid></item>")
                                      << "https://g/1" << "T" << "" << "" << "";
        QTest::newRow("guid not a permalink") << rss("<item><title>T</title><guid isPermaLink=\"false\">https://g/1</guid></item>")
                                              << "" << "" << "" << "" << "";
        QTest::newRow("namespaced self link, guid decides")
            << rss("<item><atom:link href=\"https://self\" rel=\"self\"/><title>T</title><guid>https://g/2</guid></item>")
            << "https://g/2" << "T" << "" << "" << "";
        QTest::newRow("thumbnail beats earlier enclosure")
            << rss("<item><title>T</title><link>https://l</link><enclosure url=\"https://e.jpg\" type=\"image/jpeg\"/>"
                   "<media:group><media:thumbnail url=\"https://t.jpg\"/></media:group></item>")
            << "https://l" << "T" << "" << "https://t.jpg" << "";
        QTest::newRow("untyped media content; links passed over")
            << rss("<item><title>T</title><link>https://l</link><atom:link url=\"https://no.jpg\" type=\"image/png\"/><media:content url=\"https://m.jpg\"/></item>")
            << "https://l" << "T" << "" << "https://m.jpg" << "";
        QTest::newRow("audio enclosure is no picture")
            << rss("<item><title>T</title><link>https://l</link><enclosure url=\"https://a.mp3\" type=\"audio/mpeg\"/></item>")
            << "https://l" << "T" << "" << "" << "";
        QTest::newRow("escaped html summary with nbsp")
            << rss("<item><title>T</title><link>https://l</link><description>&lt;p&gt;Hi&amp;nbsp;there&lt;/p&gt;</description></item>")
            << "https://l" << "T" << "Hi there" << "" << "";
        QTest::newRow("html entity left for the text step")
            << rss("<item><title>Caf&eacute; &#233;</title><link>https://l</link></item>")
            << "https://l" << "Café é" << "" << "" << "";
        QTest::newRow("cdata summary and dc date")
            << rss("<item><title>T</title><link> https://l </link><description><![CDATA[<b>bold</b> text]]></description>"
                   "<dc:date>2003-06-10T04:00:00Z</dc:date></item>")
            << "https://l" << "T" << "bold text" << "" << "2003-06-10T04:00:00.000Z";
        QTest::newRow("escaped empty bold title") << rss("<item><title>&lt;b&gt;&lt;/b&gt;</title><link>https://l</link></item>")
                                                  << "https://l" << "" << "" << "" << "";
        QTest::newRow("real empty bold title") << rss("<item><title><b></b></title><link>https://l</link></item>")
                                               << "" << "" << "" << "" << "";
        QTest::newRow("atom alternate after self")
            << atom("<entry><title>T</title><link rel=\"self\" href=\"https://self\"/><link rel=\"alternate\" href=\"https://alt\"/>"
                    "<updated>2003-06-10T04:00:00Z</updated><content>C</content></entry>")
            << "https://alt" << "T" << "C" << "" << "2003-06-10T04:00:00.000Z";
        QTest::newRow("atom only enclosure")
            << atom("<entry><title>T</title><link rel=\"enclosure\" href=\"https://enc\"/></entry>")
            << "https://enc" << "T" << "" << "" << "";
        QTest::newRow("atom link without rel, href as written")
            << atom("<entry><title>T</title><link href=\" rel/1\"/><summary>S</summary><content>C</content></entry>")
            << " rel/1" << "T" << "S" << "" << "";
    }
    void items()
    {
        QFETCH(QString, document);
        QFETCH(QString, link);
        const ParsedFeed feed = parseFeed(document, QStringLiteral("Src"));
        if (link.isEmpty()) {
            QCOMPARE(feed.stories.size(), size_t(0));
            return;
        }
        QCOMPARE(feed.stories.size(), size_t(1));
        const Story &s = feed.stories[0];
        QCOMPARE(s.link(), link);
        QTEST(s.title(), "title");
        QTEST(s.summary(), "summary");
        QTEST(s.imageUrl().value_or(QString()), "image");
        QTEST(s.published() ? platform::formatIso8601(*s.published()) : QString(), "published");
        QCOMPARE(s.source(), QStringLiteral("Src"));
    }

    void documents()
    {
        const ParsedFeed a = parseFeed(atom(QString()));
        QCOMPARE(a.title, QStringLiteral("A & B"));
        const QString rdf = QString::fromUtf8(
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\">"
            "<channel><title>R1</title></channel><item><title>One</title><link>https://1</link></item>"
            "<item><title>Two</title><link>https://2</link></item></rdf:RDF>");
        const ParsedFeed r = parseFeed(QStringLiteral("\ufeff  ") + rdf);
        QCOMPARE(r.title, QStringLiteral("R1"));
        QCOMPARE(r.stories.size(), size_t(2));
        QCOMPARE(r.stories[1].link(), QStringLiteral("https://2"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("formatError");
        QTest::newRow("html page") << "<!DOCTYPE html><html><body><p>hi<br></body></html>" << true;
        QTest::newRow("malformed") << "<rss><channel>" << true;
        QTest::newRow("other root") << "<opml/>" << true;
        QTest::newRow("rss without channel") << "<rss/>" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comment only") << "  <!-- nothing -->  " << false;
    }
    void failures()
    {
        QFETCH(QString, document);
        QFETCH(bool, formatError);
        try {
            parseFeed(document);
            QFAIL("parsed");
        } catch (const platform::FormatError &e) {
            QVERIFY(formatError);
            QCOMPARE(e.message(), QStringLiteral("This is not an RSS or Atom feed."));
        } catch (const EmptyDocumentError &) {
            QVERIFY(!formatError);
        }
    }

    // An internal DTD entity must not be expanded (billion laughs and the like).
    void dtdEntitiesStayUnexpanded()
    {
        const QString doc = QString::fromUtf8("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x \"EXPANDED\">]>"
                                           "<rss><channel><title>&x;</title></channel></rss>");
        QCOMPARE(parseFeed(doc).title, QStringLiteral("&x;"));
    }
};

QTEST_GUILESS_MAIN(FeedParserTest)
#include "feed_parser_test.moc"

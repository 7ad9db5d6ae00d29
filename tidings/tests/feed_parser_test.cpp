// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_encoding.h"
#include "tidings/utils/feed_parser.h"

#include "platform/errors.h"

#include <QStringEncoder>
#include <QTest>

using namespace tidings;

namespace {
// Wraps the given items in an RSS 2.0 channel that declares the media, dc and atom prefixes, so
// rows can use prefixed elements without declaring them. The title defaults to "Chan". The single
// multi-argument arg() call fills %1 with the title and %2 with the items in one pass, so a %
// sequence inside the items is not substituted again.
QString rss(const QString &items, const QString &title = QStringLiteral("Chan"))
{
    return QString::fromUtf8(
               "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:atom=\"http://www.w3.org/2005/Atom\">"
               "<channel><title>%1</title>%2</channel></rss>")
        .arg(title, items);
}
// The feed title is of type html and doubly escaped: XML decoding gives "A &amp; B", and the HTML
// step then gives "A & B", which documents() expects.
QString atom(const QString &entries)
{
    return QString::fromUtf8(
               "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"html\">A &amp;amp; B</title>%1</feed>")
        .arg(entries);
}
} // namespace

// Data-driven checks of parseFeed, which turns feed text into a title and stories, and of
// feedBodyAsUtf8, which decides a body's encoding before parsing. Each _data slot fills a table
// and its twin slot runs one row at a time: items() reads single stories, relativeLinks() passes a
// feed address, encodings() pipes raw bytes through feedBodyAsUtf8 into parseFeed, and failures()
// sorts the two kinds of exception.
class FeedParserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One item per row; columns give the story it must become ("" link: skipped).
    void items_data()
    {
        // Expected values are plain strings: an absent image or date is compared as an empty
        // string.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("published");

        // A guid without an isPermaLink attribute serves as the link when the item has no link
        // element.
        QTest::newRow("guid as link") << rss("<item><title>T</title><guid>https://g/1</guid></item>") << "https://g/1"
                                      << "T"
                                      << ""
                                      << ""
                                      << "";
        // With isPermaLink="false" the guid is not an address, so the item has no link and must
        // yield no story.
        QTest::newRow("guid not a permalink")
            << rss("<item><title>T</title><guid isPermaLink=\"false\">https://g/1</guid></item>") << ""
            << ""
            << ""
            << ""
            << "";
        // An atom:link with rel="self" inside an RSS item is not the story's link, even though it
        // comes first.
        QTest::newRow("namespaced self link, guid decides") << rss(
            "<item><atom:link href=\"https://self\" rel=\"self\"/><title>T</title><guid>https://g/2</guid></item>")
                                                            << "https://g/2"
                                                            << "T"
                                                            << ""
                                                            << ""
                                                            << "";
        // The media:thumbnail is chosen over a JPEG enclosure that appears before it in the item.
        QTest::newRow("thumbnail beats earlier enclosure")
            << rss("<item><title>T</title><link>https://l</link><enclosure url=\"https://e.jpg\" type=\"image/jpeg\"/>"
                   "<media:group><media:thumbnail url=\"https://t.jpg\"/></media:group></item>")
            << "https://l"
            << "T"
            << ""
            << "https://t.jpg"
            << "";
        // media:content counts as a picture even without a type, while an atom:link carrying a url
        // attribute and an image type is not taken.
        QTest::newRow("untyped media content; links passed over")
            << rss("<item><title>T</title><link>https://l</link><atom:link url=\"https://no.jpg\" "
                   "type=\"image/png\"/><media:content url=\"https://m.jpg\"/></item>")
            << "https://l"
            << "T"
            << ""
            << "https://m.jpg"
            << "";
        // An enclosure whose type is not an image gives no picture.
        QTest::newRow("audio enclosure is no picture") << rss(
            "<item><title>T</title><link>https://l</link><enclosure url=\"https://a.mp3\" type=\"audio/mpeg\"/></item>")
                                                       << "https://l"
                                                       << "T"
                                                       << ""
                                                       << ""
                                                       << "";
        // The description is escaped HTML: the XML reader turns it into markup and an nbsp entity,
        // and the text step strips the tags and decodes the entity to give the summary "Hi there".
        QTest::newRow("escaped html summary with nbsp")
            << rss("<item><title>T</title><link>https://l</link><description>&lt;p&gt;Hi&amp;nbsp;there&lt;/p&gt;</"
                   "description></item>")
            << "https://l"
            << "T"
            << "Hi there"
            << ""
            << "";
        // &eacute; is not an XML entity, so the XML reader must pass it through; the HTML text
        // step then decodes it and the numeric reference alike to "Café é".
        QTest::newRow("html entity left for the text step")
            << rss("<item><title>Caf&eacute; &#233;</title><link>https://l</link></item>") << "https://l"
            << "Café é"
            << ""
            << ""
            << "";
        // CDATA keeps the markup raw for the text step to strip, the spaces around the link are
        // trimmed, and dc:date supplies the date, printed with milliseconds and a Z.
        QTest::newRow("cdata summary and dc date") << rss(
            "<item><title>T</title><link> https://l </link><description><![CDATA[<b>bold</b> text]]></description>"
            "<dc:date>2003-06-10T04:00:00Z</dc:date></item>")
                                                   << "https://l"
                                                   << "T"
                                                   << "bold text"
                                                   << ""
                                                   << "2003-06-10T04:00:00.000Z";
        // The title decodes to markup that strips to nothing; the story is still kept, with an
        // empty title, because it has a link.
        QTest::newRow("escaped empty bold title")
            << rss("<item><title>&lt;b&gt;&lt;/b&gt;</title><link>https://l</link></item>") << "https://l"
            << ""
            << ""
            << ""
            << "";
        // A real child element inside the title, unlike the escaped one above, makes the item
        // yield no story.
        QTest::newRow("real empty bold title") << rss("<item><title><b></b></title><link>https://l</link></item>") << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "";
        // rel="alternate" wins even after a self link; updated gives the date and content the
        // summary.
        QTest::newRow("atom alternate after self")
            << atom("<entry><title>T</title><link rel=\"self\" href=\"https://self\"/><link rel=\"alternate\" "
                    "href=\"https://alt\"/>"
                    "<updated>2003-06-10T04:00:00Z</updated><content>C</content></entry>")
            << "https://alt"
            << "T"
            << "C"
            << ""
            << "2003-06-10T04:00:00.000Z";
        // An entry whose only link is an enclosure uses that link.
        QTest::newRow("atom only enclosure")
            << atom("<entry><title>T</title><link rel=\"enclosure\" href=\"https://enc\"/></entry>") << "https://enc"
            << "T"
            << ""
            << ""
            << "";
        // A link without rel counts as the alternate one and its href is kept with its leading
        // space. When both are present, the summary, not the content, becomes the story's summary.
        QTest::newRow("atom link without rel, href as written")
            << atom("<entry><title>T</title><link href=\" rel/1\"/><summary>S</summary><content>C</content></entry>")
            << " rel/1"
            << "T"
            << "S"
            << ""
            << "";
        // Atom text constructs of type text hold characters, not markup; html is still read as HTML.
        QTest::newRow("atom text title keeps literal brackets")
            << atom("<entry><title>The &lt;blink&gt;   tag</title><link href=\"https://l\"/>"
                    "<summary type=\"text\">a &lt; b &amp;&amp; c &gt; d</summary></entry>")
            << "https://l"
            << "The <blink> tag"
            << "a < b && c > d"
            << ""
            << "";
        // With type html the title's tags are stripped, and the content's &amp;amp; becomes &amp;
        // in XML and then & in HTML, giving "x&y".
        QTest::newRow("atom html title and content are HTML")
            << atom("<entry><title type=\"html\">The &lt;b&gt;bold&lt;/b&gt; word</title><link href=\"https://l\"/>"
                    "<content type=\"html\">&lt;p&gt;x&amp;amp;y&lt;/p&gt;</content></entry>")
            << "https://l"
            << "The bold word"
            << "x&y"
            << ""
            << "";
        // RSS titles are always read as HTML, so <blink> is dropped as a tag and the two spaces
        // around it collapse: "The <blink> tag" becomes "The tag".
        QTest::newRow("rss title stays HTML")
            << rss("<item><title>The &lt;blink&gt; tag</title><link>https://l</link></item>") << "https://l"
            << "The tag"
            << ""
            << ""
            << "";
    }
    // Every story must carry the source name passed in, here "Src", checked at the end.
    void items()
    {
        QFETCH(QString, document);
        QFETCH(QString, link);
        const ParsedFeed feed = parseFeed(document, QStringLiteral("Src"));
        // An empty expected link marks rows whose item must be dropped, so no story should come
        // out at all.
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
        // Dates go through formatIso8601, which is why the rows write them as "...T04:00:00.000Z".
        QTEST(s.published() ? platform::formatIso8601(*s.published()) : QString(), "published");
        QCOMPARE(s.source(), QStringLiteral("Src"));
    }

    void documents()
    {
        // An Atom feed with no entries still yields its title, decoded twice because it is of type
        // html.
        const ParsedFeed a = parseFeed(atom(QString()));
        QCOMPARE(a.title, QStringLiteral("A & B"));
        // A title without a type is plain text, so the decoded "<" stays as a character instead of
        // being read as a tag.
        QCOMPARE(parseFeed(QStringLiteral("<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>1 &lt; 2</title></feed>"))
                     .title,
                 QStringLiteral("1 < 2"));
        // In RSS 1.0 (RDF) the items are siblings of the channel rather than its children; both
        // must still be collected, in document order.
        const QString rdf = QString::fromUtf8(
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\">"
            "<channel><title>R1</title></channel><item><title>One</title><link>https://1</link></item>"
            "<item><title>Two</title><link>https://2</link></item></rdf:RDF>");
        // A leading byte-order-mark character and whitespace before the root element must not stop
        // parsing.
        const ParsedFeed r = parseFeed(QStringLiteral("\ufeff  ") + rdf);
        QCOMPARE(r.title, QStringLiteral("R1"));
        QCOMPARE(r.stories.size(), size_t(2));
        QCOMPARE(r.stories[1].link(), QStringLiteral("https://2"));
    }

    // Relative links resolve against the nearest xml:base, else the feed's address;
    // absolute ones stay byte for byte, so the links kept in users' lists keep matching.
    void relativeLinks_data()
    {
        // address is the feed's own URL, passed as the third argument to parseFeed and used when
        // no xml:base applies.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("image");
        const QString feedUrl = QStringLiteral("https://example.org/blog/feed.xml");
        QTest::newRow("rss path against the feed address")
            << rss("<item><title>T</title><link>/blog/2013/01/30/Plex</link>"
                   "<media:thumbnail url=\"img/a.jpg\"/></item>")
            << feedUrl << "https://example.org/blog/2013/01/30/Plex"
            << "https://example.org/blog/img/a.jpg";
        // The guid is trimmed, then takes the feed's https scheme because it starts with //.
        QTest::newRow("rss guid, scheme-relative")
            << rss("<item><title>T</title><guid> //cdn.example/p?q=1 </guid></item>") << feedUrl
            << "https://cdn.example/p?q=1"
            << "";
        // Absolute addresses are not normalised: the upper-case scheme, the dot segments, the %7e
        // and the raw space all survive.
        QTest::newRow("absolute left exactly as written")
            << rss("<item><title>T</title><link>HTTPS://Example.org/a/../b%7e c</link>"
                   "<enclosure url=\"http://x/../y.png\" type=\"image/png\"/></item>")
            << feedUrl << "HTTPS://Example.org/a/../b%7e c"
            << "http://x/../y.png";
        // With neither an address nor an xml:base, a relative link is kept unchanged.
        QTest::newRow("no address, no base: as written") << rss("<item><title>T</title><link>/a</link></item>") << ""
                                                         << "/a"
                                                         << "";
        const QString atomBase = QStringLiteral("<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                                                "xml:base=\"https://base.example/dir/\"><title>F</title>%1</feed>");
        QTest::newRow("atom feed-level base")
            << atomBase.arg(QStringLiteral("<entry><title>T</title><link href=\"post/1\"/></entry>")) << feedUrl
            << "https://base.example/dir/post/1"
            << "";
        // The entry base sub/ resolves to .../dir/sub/, so ../p#x climbs back to .../dir/p#x while
        // i.jpg stays at .../dir/sub/i.jpg.
        QTest::newRow("atom entry base relative to the feed's")
            << atomBase.arg(QStringLiteral("<entry xml:base=\"sub/\"><title>T</title><link href=\"../p#x\"/>"
                                           "<thumbnail url=\"i.jpg\"/></entry>"))
            << feedUrl << "https://base.example/dir/p#x"
            << "https://base.example/dir/sub/i.jpg";
        // An absolute xml:base on the link itself overrides the feed's.
        QTest::newRow("atom link-level base") << atomBase.arg(
            QStringLiteral("<entry><title>T</title><link xml:base=\"https://other.example/x/\" href=\"y\"/></entry>"))
                                              << feedUrl << "https://other.example/x/y"
                                              << "";
        QTest::newRow("atom relative base, feed address below it")
            << QStringLiteral("<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:base=\"/root/\"><entry><title>T</title>"
                              "<link href=\"a b\"/></entry></feed>")
            << feedUrl << "https://example.org/root/a%20b"
            << "";
    }
    // The source name is left empty here; only the link and image are checked.
    void relativeLinks()
    {
        QFETCH(QString, document);
        QFETCH(QString, address);
        const ParsedFeed feed = parseFeed(document, QString(), address);
        QCOMPARE(feed.stories.size(), size_t(1));
        QTEST(feed.stories[0].link(), "link");
        QTEST(feed.stories[0].imageUrl().value_or(QString()), "image");
    }

    // The encoding is the byte-order mark's, else the server's charset, else the XML
    // declaration's, else UTF-8.
    void encodings_data()
    {
        // body is the raw bytes, contentType the HTTP header value (empty when there is none), and
        // title the text expected after decoding.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("title");
        // Builds a document encoded in encoding, with an optional XML declaration naming declared,
        // which may differ from the real encoding so that rows can test which source wins. The bom
        // bytes go in front unencoded.
        auto doc = [](const char *encoding, const QString &title, const char *declared = nullptr,
                      const QByteArray &bom = {}) -> QByteArray {
            const QString text =
                (declared ? QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(declared))
                          : QString())
                + QStringLiteral("<rss><channel><title>%1</title></channel></rss>").arg(title);
            QStringEncoder encoder(encoding);
            return bom + QByteArray(encoder.encode(text));
        };
        // The dash and the euro sign are outside Latin-1, so they show whether windows-1252 rather
        // than ISO-8859-1 was used.
        const QString de = QStringLiteral("Glasfaserförderung – Café crème €");
        const QString ko = QStringLiteral("한국어 뉴스"), zh = QStringLiteral("中文新聞"),
                      ja = QStringLiteral("日本語のニュース"), ru = QStringLiteral("Новости");
        // With no mark, no header and no declaration, UTF-8 is assumed.
        QTest::newRow("utf-8, nothing declared") << doc("UTF-8", de) << QByteArray() << de;
        // The UTF-8 mark wins over both the koi8-r header and the windows-1252 declaration.
        QTest::newRow("utf-8 bom beats a declaration")
            << doc("UTF-8", de, "windows-1252", "\xEF\xBB\xBF") << QByteArray("text/xml; charset=koi8-r") << de;
        QTest::newRow("utf-16le bom") << doc("UTF-16LE", de, "UTF-16", "\xFF\xFE") << QByteArray() << de;
        QTest::newRow("utf-16be bom beats http")
            << doc("UTF-16BE", ja, nullptr, "\xFE\xFF") << QByteArray("text/xml; charset=iso-8859-1") << ja;
        // The length 4 is needed because the mark contains NUL bytes, where a plain C-string
        // constructor would stop.
        QTest::newRow("utf-32le bom") << doc("UTF-32LE", zh, nullptr, QByteArray("\xFF\xFE\x00\x00", 4)) << QByteArray()
                                      << zh;
        QTest::newRow("utf-32be bom") << doc("UTF-32BE", ru, nullptr, QByteArray("\x00\x00\xFE\xFF", 4)) << QByteArray()
                                      << ru;
        // With no mark, the width must come from the bytes themselves, since the declaration
        // naming UTF-16 is itself written in UTF-16.
        QTest::newRow("utf-16le without bom") << doc("UTF-16LE", ko, "UTF-16") << QByteArray() << ko;
        QTest::newRow("http charset") << doc("windows-1252", de)
                                      << QByteArray("application/rss+xml; charset=windows-1252") << de;
        // The charset may be quoted, mixed case and follow the semicolon without a space.
        QTest::newRow("quoted http charset")
            << doc("windows-1252", de) << QByteArray("text/xml;charset=\"Windows-1252\"") << de;
        // A declared ISO-8859-1 is decoded as windows-1252, so the bytes for the dash and the euro
        // sign still come out right.
        QTest::newRow("iso-8859-1 read as the web does") << doc("windows-1252", de, "ISO-8859-1") << QByteArray() << de;
        QTest::newRow("euc-kr declared") << doc("EUC-KR", ko, "EUC-KR") << QByteArray() << ko;
        QTest::newRow("big5 declared") << doc("Big5", zh, "big5") << QByteArray() << zh;
        QTest::newRow("shift_jis declared") << doc("Shift_JIS", ja, "Shift_JIS") << QByteArray() << ja;
        // The header's KOI8-R wins over the windows-1252 declaration.
        QTest::newRow("http beats the declaration")
            << doc("KOI8-R", ru, "windows-1252") << QByteArray("text/xml; charset=KOI8-R") << ru;
        // A 16-bit charset in the header cannot describe a single-byte body, so the declaration's
        // koi8-r is used instead.
        QTest::newRow("wide http charset on single bytes is ignored")
            << doc("KOI8-R", ru, "koi8-r") << QByteArray("text/xml; charset=utf-16") << ru;
        // A valid UTF-8 body stays UTF-8 even though both the header and the declaration say
        // iso-8859-1.
        QTest::newRow("utf-8 labelled latin-1 stays utf-8")
            << doc("UTF-8", de, "ISO-8859-1") << QByteArray("text/xml; charset=iso-8859-1") << de;
        // An unknown declared name falls back to UTF-8, where the lone windows-1252 byte for é is
        // invalid and becomes U+FFFD.
        QTest::newRow("unknown name: utf-8 with replacement")
            << doc("windows-1252", QStringLiteral("Caf\u00e9"), "x-no-such-thing") << QByteArray()
            << QStringLiteral("Caf\ufffd");
    }
    void encodings()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QTEST(parseFeed(feedBodyAsUtf8(body, contentType)).title, "title");
    }

    void utf8BodiesPassUntouched()
    {
        // The body already agrees with both its header and its declaration, so the test expects it
        // back as it came.
        const QByteArray body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><rss>Café</rss>").toUtf8();
        const QByteArray out = feedBodyAsUtf8(body, "application/rss+xml; charset=UTF-8");
        QCOMPARE(out, body);
        QCOMPARE(out.constData(), body.constData()); // no copy was made
    }

    // formatError true expects platform::FormatError with the fixed sentence that the command line
    // also prints; false expects EmptyDocumentError.
    void failures_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("formatError");
        QTest::newRow("html page") << "<!DOCTYPE html><html><body><p>hi<br></body></html>" << true;
        // An unclosed root counts as malformed, not as empty.
        QTest::newRow("malformed") << "<rss><channel>" << true;
        // Well-formed XML with a root that is neither rss, feed nor rdf:RDF is still rejected.
        QTest::newRow("other root") << "<opml/>" << true;
        QTest::newRow("rss without channel") << "<rss/>" << true;
        // A body that is empty, or holds nothing but whitespace and comments, is reported as empty
        // rather than as a wrong format.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comment only") << "  <!-- nothing -->  " << false;
    }
    void failures()
    {
        QFETCH(QString, document);
        QFETCH(bool, formatError);
        // parseFeed must throw on every row; returning normally fails the row through QFAIL.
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
        // The internal subset defines x; the title must keep the literal reference "&x;", which
        // shows no expansion happened.
        const QString doc = QString::fromUtf8("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x \"EXPANDED\">]>"
                                              "<rss><channel><title>&x;</title></channel></rss>");
        QCOMPARE(parseFeed(doc).title, QStringLiteral("&x;"));
    }
};

// Creates a QCoreApplication-based main without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(FeedParserTest)
#include "feed_parser_test.moc"

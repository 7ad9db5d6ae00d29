// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_links.h"
#include "tidings/utils/feed_parser.h"
#include "tidings/utils/opml.h"
#include "tidings/utils/plain_text.h"

#include <QTest>

using namespace tidings;

namespace {
QByteArray repeated(const char *piece, int times)
{
    QByteArray out;
    out.reserve(qsizetype(std::strlen(piece)) * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
} // namespace

// Documents shaped to break a reader that walks its tree by recursion or trusts any text it
// is given: each must be read to an answer without exhausting the stack.
class HostileInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deeplyNestedFeedTitle()
    {
        const QByteArray feed = "<rss><channel><item><title>" + repeated("<b>", 100000) + "deep"
                                + repeated("</b>", 100000) + "</title><link>https://s/1</link></item></channel></rss>";
        const ParsedFeed parsed = parseFeed(feed, QString());
        QCOMPARE(parsed.stories.size(), size_t(1));
        QCOMPARE(parsed.stories[0].title(), QStringLiteral("deep"));
    }

    void deeplyNestedHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Plain tags are read without a tree; tags the quick reader leaves to the parser are
        // cut off where the nesting gets deeper than any page.
        QTest::newRow("plain tags") << QString::fromLatin1(repeated("<div>", 300000) + "x") << "x";
        QTest::newRow("unknown tags") << QString::fromLatin1(repeated("<x>", 300000) + "y" + repeated("</x>", 300000))
                                      << "y";
        QTest::newRow("table cells") << QString::fromLatin1("a" + repeated("<table><tr><td>", 100000) + "b") << "a b";
        QTest::newRow("unclosed quote") << QString::fromLatin1(repeated("<x>", 1000) + "z<x a=\"") << "z";
    }
    void deeplyNestedHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(plainText(html), text);
    }

    void deeplyNestedPage()
    {
        const QString page = QStringLiteral("<html><head><title>T</title>"
                                            "<link rel=alternate type=application/rss+xml href=/feed></head><body>")
                             + QString::fromLatin1(repeated("<span>", 300000));
        const auto found = feedLinks(page, QUrl(QStringLiteral("https://ex.com/")));
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].url(), QStringLiteral("https://ex.com/feed"));
    }

    void deeplyNestedOpml()
    {
        const QByteArray opml = "<opml><body>" + repeated("<outline text='f'>", 100000)
                                + "<outline xmlUrl='https://ex.com/deep'/>" + repeated("</outline>", 100000)
                                + "<outline xmlUrl='https://ex.com/after'/></body></opml>";
        const auto feeds = parseOpml(opml);
        QCOMPARE(feeds.size(), size_t(2));
        QCOMPARE(feeds[0].url(), QStringLiteral("https://ex.com/deep"));
        QCOMPARE(feeds[1].url(), QStringLiteral("https://ex.com/after"));
    }

    void opmlWithoutHostIsSkipped()
    {
        const auto feeds =
            parseOpml("<opml><body><outline xmlUrl='http:///path'/><outline xmlUrl='https://ex.com/a'/></body></opml>");
        QCOMPARE(feeds.size(), size_t(1));
    }

    // A title may carry characters that XML 1.0 forbids; the exported file must still be
    // XML that another reader (and this one) can open.
    void opmlExportWritesOnlyXmlCharacters()
    {
        const QString title =
            QStringLiteral("a\u0001b\u001B[31mc\uFFFE") + QChar(0xD800) + QStringLiteral("d\u00e9\U0001F600");
        const QByteArray written = writeOpml({Feed(QStringLiteral("https://ex.com/\u0007f"), title)});
        for (char c : written)
            QVERIFY2(uchar(c) >= 0x20 || c == '\n' || c == '\r' || c == '\t', written.constData());
        const auto back = parseOpml(written);
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(back[0].title(), QStringLiteral("ab[31mcd\u00e9\U0001F600"));
    }
};

QTEST_GUILESS_MAIN(HostileInputTest)
#include "hostile_input_test.moc"

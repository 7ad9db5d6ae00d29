// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_date.h"
#include "tidings/utils/plain_text.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tidings;

// Data-driven checks of feed date parsing and of markup-to-text conversion. The date rows depend
// on the time zone that initTestCase fixes.
class FeedTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Fixing TZ to Europe/Berlin lets the rows that depend on local time give the same UTC
        // instant on any machine; tzset makes the C library reread TZ after the change.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc"); // empty: no date
        QTest::newRow("rfc822 gmt") << "Tue, 10 Jun 2003 04:00:00 GMT"
                                    << "2003-06-10T04:00:00.000Z";
        // -0500 is five hours behind UTC, so 04:00 there is 09:00Z.
        QTest::newRow("numeric zone") << "Tue, 10 Jun 2003 04:00:00 -0500"
                                      << "2003-06-10T09:00:00.000Z";
        // Named zones are expected to map to fixed offsets: EDT, four hours behind, gives 08:00Z,
        // and the lower-case pst below, eight hours behind, gives 12:00Z.
        QTest::newRow("named zone") << "Tue, 10 Jun 2003 04:00:00 EDT"
                                    << "2003-06-10T08:00:00.000Z";
        QTest::newRow("lower-case zone") << "Tue, 10 Jun 2003 04:00:00 pst"
                                         << "2003-06-10T12:00:00.000Z";
        // The full month name is accepted, and +0130 takes ninety minutes off, so 04:00 becomes
        // 02:30Z; the missing seconds count as zero.
        QTest::newRow("long month, no seconds") << "10 June 2003 04:00 +0130"
                                                << "2003-06-10T02:30:00.000Z";
        // The comma after the weekday is optional and Z means UTC. The two-digit year 99 is
        // expected as 1999, while 49 in the next row becomes 2049.
        QTest::newRow("no comma, two-digit year") << "Tue 10 Jun 99 04:00:00 Z"
                                                  << "1999-06-10T04:00:00.000Z";
        QTest::newRow("year 49") << "10 Jun 49 04:00:00"
                                 << "2049-06-10T04:00:00.000Z";
        // A three-digit year is not widened: 100 stays year 100.
        QTest::newRow("year 100") << "10 Jun 100 04:00:00"
                                  << "0100-06-10T04:00:00.000Z";
        // Out-of-range fields roll over instead of failing: February 2003 has 28 days, so day 31
        // lands three days later on 3 March. Hour 24 in the next row becomes 00:00 of the
        // following day.
        QTest::newRow("31 February") << "31 Feb 2003 04:00:00"
                                     << "2003-03-03T04:00:00.000Z";
        QTest::newRow("hour 24") << "10 Jun 2003 24:00:00"
                                 << "2003-06-11T00:00:00.000Z";
        QTest::newRow("non-breaking spaces") << "10\u00a0Jun\u00a02003\u00a004:00:00"
                                             << "2003-06-10T04:00:00.000Z";
        // These rows expect no date: a full weekday name, an all-capital month name and an unknown
        // month word are all refused.
        QTest::newRow("long weekday") << "Tuesday, 10 Jun 2003 04:00:00 GMT"
                                      << "";
        QTest::newRow("upper-case month") << "10 JUNE 2003 04:00:00"
                                          << "";
        QTest::newRow("no month") << "10 Foo 2003 04:00:00"
                                  << "";
        // Spaces around ISO text are ignored; +02:00 takes two hours off, giving 02:00Z.
        QTest::newRow("iso zoned") << " 2003-06-10T04:00:00+02:00 "
                                   << "2003-06-10T02:00:00.000Z";
        // A date with no time or zone is read as local midnight; Berlin in June is two hours ahead
        // of UTC, so the instant is 22:00Z on the day before.
        QTest::newRow("iso bare date is local") << "2003-06-10"
                                                << "2003-06-09T22:00:00.000Z";
        QTest::newRow("spaces") << "   "
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto parsed = parseFeedDate(text);
        // A missing result formats as an empty string, so it matches the rows whose utc column is
        // empty.
        QCOMPARE(parsed ? platform::formatIso8601(*parsed) : QString(), utc);
    }

    void plain_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // The entity and the space after it collapse into one space, and the tags vanish without
        // leaving a gap.
        QTest::newRow("entity and markup") << "<p>Hello&nbsp; <b>world</b></p>"
                                           << "Hello world";
        QTest::newRow("line breaks") << "a\n\n  b"
                                     << "a b";
        QTest::newRow("empty") << ""
                               << "";
        // A lone < or & that starts no tag or reference is kept as it is.
        QTest::newRow("stray angle") << "1 < 2 & 3"
                                     << "1 < 2 & 3";
        QTest::newRow("unclosed tag") << "x <i>y"
                                      << "x y";
        QTest::newRow("numeric reference") << "caf&#233; &amp; co"
                                           << "café & co";
        // Em space, no-break space, ideographic space and tab all count as white space: runs at
        // either end are dropped and inner runs become one space.
        QTest::newRow("unicode spaces") << "\u2003a\u00a0\u3000b\t"
                                        << "a b";
        QTest::newRow("empty bold") << "<b></b>"
                                    << "";
        // A dropped block element leaves a space, an inline one does not.
        QTest::newRow("paragraphs") << "Read the minutes.</p><p>Work is expected"
                                    << "Read the minutes. Work is expected";
        QTest::newRow("line break") << "one<br>two<br/>three"
                                    << "one two three";
        QTest::newRow("list items") << "<ul><li>a</li><li>b</li></ul>"
                                    << "a b";
        QTest::newRow("heading and div") << "<h2>Title</h2><div>Body</div>"
                                         << "Title Body";
        QTest::newRow("table cells") << "<table><tr><td>1</td><td>2</td></tr></table>"
                                     << "1 2";
        QTest::newRow("inline") << "w<b>o</b>r<span>d</span>"
                                << "word";
    }
    void plain()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        // Both conversions must reach the same expected text, so a row checks the quick path and
        // the parser path at once.
        QCOMPARE(plainText(html), text);
        QCOMPARE(plainTextByParser(html), text);
    }

    // The quick reader of simple markup must give what the HTML parser gives, for the
    // shapes feeds use and for the odd ones it hands over to the parser.
    void quickPathAgreesWithTheParser_data()
    {
        QTest::addColumn<QString>("html");
        // Hand-picked hard cases: quoted > inside attributes, entities with and without
        // semicolons, out-of-range and surrogate numeric references, comments, raw-text elements
        // such as script and textarea, misnested and unclosed tags, and upper-case tag names.
        for (const char *html : {"<p>a</p><p>b</p>",
                                 "a<br>b",
                                 "<a href=\"x>y\" title='q'>link</a> after",
                                 "&amp;amp; &lt;b&gt; &nbsp;x &copy; &notit; &not &amp",
                                 "&#65;&#x42;&#X43;&#128;&#0;&#xD800;&#1114112;",
                                 "&unknown; & ; &#; &#x;",
                                 "<!-- c --> d <!--> e",
                                 "<script>a<b>c</script>",
                                 "<pre>\nx</pre>y",
                                 "<table>x<tr><td>y</td></tr></table>",
                                 "<b><p>x</b>y</p>",
                                 "1 < 2 > 0 <3",
                                 "a</ b>c",
                                 "<?php x ?>y",
                                 "<title>t</title>body",
                                 "<p class=\"unterminated>x",
                                 "<textarea><b>x</b></textarea>",
                                 "a\r\nb",
                                 "<select><option>o</select>",
                                 "<img alt=\"no text\">caption",
                                 "x&nbsp&nbsp;y",
                                 "<P>UPPER</P>",
                                 "a<li>b<li>c",
                                 "x</p>y",
                                 "<div>a<p>b</div>c",
                                 "a<BR>b",
                                 "<h1>a</h1><x>b</x>"})
            QTest::newRow(html) << QString::fromUtf8(html);
        // Random mixes of the same pieces.
        const QStringList pieces{"<p>",     "</p>",     "<b>",    "</b>",      "<a href='u'>", "</a>",     "<br/>",
                                 "<table>", "<td>",     "<pre>",  "<script>",  "</script>",    "<!--x-->", "&amp;",
                                 "&nbsp;",  "&eacute;", "&#233;", "&#x1F600;", "&bogus;",      "&lt",      "< ",
                                 "&",       "word",     " ",      "\n",        "\u00a0",       "<i",       ">",
                                 "\"",      "'",        "&#150;", "<li>",      "<div>",        "<h2>"};
        // A fixed seed makes the 400 random rows, and their names, the same on every run, so a
        // failing row can be run again.
        QRandomGenerator rng(42);
        for (int row = 0; row < 400; ++row) {
            QString html;
            // bounded(12) yields 0 to 11, so each row joins 1 to 12 pieces, picked with repeats.
            const int count = 1 + int(rng.bounded(12));
            for (int k = 0; k < count; ++k)
                html += pieces[int(rng.bounded(pieces.size()))];
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(row))) << html;
        }
    }
    void quickPathAgreesWithTheParser()
    {
        QFETCH(QString, html);
        // There is no expected column here: the parser's output is the reference the quick path
        // must match.
        QCOMPARE(plainText(html), plainTextByParser(html));
    }
};

QTEST_GUILESS_MAIN(FeedTextTest)
#include "feed_text_test.moc"

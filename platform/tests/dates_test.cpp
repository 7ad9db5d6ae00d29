// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dates.h"
#include "platform/text.h"

#include <QTest>

using namespace platform;
using namespace std::chrono;

// Runs the date parser, the formatter, field carry-over, the seconds clamp and the white-space
// helpers against fixed cases, with the local zone pinned first.
class DatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Local-time rows depend on the zone: New York is UTC−4 in June and UTC−5 in January.
        // tzset makes the C library take the new TZ before any test converts a local time.
        qputenv("TZ", "America/New_York");
        tzset();
    }

    void iso_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc"); // empty: no date
        QTest::newRow("zulu") << "2024-05-01T08:30:00Z"
                              << "2024-05-01T08:30:00.000Z";
        QTest::newRow("offset") << "2003-06-10T04:00:00+02:00"
                                << "2003-06-10T02:00:00.000Z";
        // At minus one and a half hours, 04:00 local plus 01:30 gives 05:30 UTC.
        QTest::newRow("compact") << "20030610T0400-0130"
                                 << "2003-06-10T05:30:00.000Z";
        // The seventh fraction digit is dropped, not rounded. The expected strings show that the
        // formatter writes six digits only when there is a part below the millisecond, and three
        // otherwise.
        QTest::newRow("space and comma fraction") << "2003-06-10 04:00:00,1234567 z"
                                                  << "2003-06-10T04:00:00.123456Z";
        QTest::newRow("micro") << "2003-06-10T04:00:00.000001Z"
                               << "2003-06-10T04:00:00.000001Z";
        // A bare date is local midnight: 00:00 at UTC−4 is 04:00 UTC.
        QTest::newRow("local bare date") << "2003-06-10"
                                         << "2003-06-10T04:00:00.000Z";
        // Ten in the morning at UTC−5 is 15:00 UTC.
        QTest::newRow("local winter time") << "2003-01-10T10:00"
                                           << "2003-01-10T15:00:00.000Z";
        // 24:00 is the end of the day, so it moves to midnight of the next day.
        QTest::newRow("hour 24 carries") << "2003-06-10T24:00Z"
                                         << "2003-06-11T00:00:00.000Z";
        QTest::newRow("six digit year") << "+123456-01-01T00:00:00Z"
                                        << "+123456-01-01T00:00:00.000Z";
        QTest::newRow("negative year") << "-0001-01-01T00:00:00Z"
                                       << "-0001-01-01T00:00:00.000Z";
        // From here on, the rows hold text the parser must refuse: a zone needs a time, and words
        // or mail-style dates are not ISO 8601.
        QTest::newRow("zone on bare date") << "2003-06-10Z"
                                           << "";
        QTest::newRow("words") << "yesterday"
                               << "";
        QTest::newRow("rfc822") << "Tue, 10 Jun 2003 04:00:00 GMT"
                                << "";
    }
    void iso()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto parsed = parseIso8601(text);
        QCOMPARE(parsed ? formatIso8601(*parsed) : QString(), utc);
        // Formatting and parsing again must give back the very same instant, so every formatted
        // string is itself readable.
        if (parsed)
            QCOMPARE(parseIso8601(formatIso8601(*parsed)), parsed);
    }

    void fieldsCarryOver()
    {
        // Days past the month's end carry over. 2003 has 28 February days, so the 31st is three
        // past, 3 March; leap 2004 has 29, giving 2 March. Second 60 of the year's last minute
        // rolls into the next year.
        QCOMPARE(formatIso8601(instantFromFields(2003, 2, 31, 0, 0, 0)), QStringLiteral("2003-03-03T00:00:00.000Z"));
        QCOMPARE(formatIso8601(instantFromFields(2004, 2, 31, 0, 0, 0)), QStringLiteral("2004-03-02T00:00:00.000Z"));
        QCOMPARE(formatIso8601(instantFromFields(2003, 12, 31, 23, 59, 60)),
                 QStringLiteral("2004-01-01T00:00:00.000Z"));
    }

    // Seconds from a token or an answer: whatever the number, the result stays within ten
    // thousand years, so the present plus or minus it cannot overflow.
    void durationFromSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("microseconds");
        // 10000 × 366 × 86400 × 10⁶ is about 3.16e17 microseconds, far below the 64-bit maximum of
        // about 9.22e18.
        const qint64 limit = 10000LL * 366 * 24 * 3600 * 1000000;
        QTest::newRow("a token's expiry") << 1.8e9 << qint64(1'800'000'000'000'000);
        QTest::newRow("fraction") << -1.5 << qint64(-1'500'000);
        // 9.3e18 seconds is past even a 64-bit count of seconds, so the result clamps to the limit
        // instead of wrapping.
        QTest::newRow("beyond a 64-bit count") << 9.3e18 << limit;
        QTest::newRow("beyond any calendar") << 1e300 << limit;
        QTest::newRow("before any calendar") << -1e300 << -limit;
    }
    void durationFromSeconds()
    {
        QFETCH(double, seconds);
        QFETCH(qint64, microseconds);
        const auto d = platform::durationFromSeconds(seconds);
        // The duration counts microseconds, so its count compares straight with the column.
        QCOMPARE(qint64(d.count()), microseconds);
    }

    void whitespace()
    {
        // No-break and em spaces count as white space, like tabs and line breaks; empty text gives
        // an empty string.
        QCOMPARE(collapseWhitespace(u"  a\n\n  b\u00a0\u2003c\t"), QStringLiteral("a b c"));
        QCOMPARE(collapseWhitespace(u""), QString());
        QCOMPARE(trimmedView(u"\u00a0 x \u3000").toString(), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(DatesTest)
#include "dates_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/models/story_place.h"
#include "tidings/utils/time_ago.h"

#include "platform/errors.h"

#include <QTest>

using namespace tidings;
using platform::Json;

// Checks the JSON form of stories and feeds, which story JSON is rejected, and the short labels
// timeAgo gives for ages from seconds to years.
class RecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Fixing the zone to UTC and the locale to C makes the printed dates and the English month
        // abbreviations in the timeAgo rows come out the same on any machine.
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale::c());
    }

    void storyJsonOmitsEmptyFields()
    {
        // The empty third argument still appears as "source":"" in the JSON, while summary,
        // published and imageUrl are left out entirely when absent.
        const Story bare(QStringLiteral("T"), QStringLiteral("https://x/1"), QString());
        const QString bareJson = QString::fromUtf8("{\"title\":\"T\",\"link\":\"https://x/1\",\"source\":\"\"}");
        QCOMPARE(QString::fromStdString(bare.toJson().dump()), bareJson);
        const Story full(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("Sum"),
                         platform::instantFromFields(2024, 5, 1, 8, 30, 0, 123456), QStringLiteral("https://img"));
        // The published instant carries 123456 microseconds, and the expected text prints all six
        // fractional digits followed by Z.
        const QString fullJson =
            QString::fromUtf8("{\"title\":\"T\",\"link\":\"L\",\"source\":\"S\",\"summary\":\"Sum\",\"published\":"
                              "\"2024-05-01T08:30:00.123456Z\",\"imageUrl\":\"https://img\"}");
        QCOMPARE(QString::fromStdString(full.toJson().dump()), fullJson);
        // Reading the full JSON back must give equal fields, and the bare story must survive a
        // round trip with its absent fields still absent rather than turned into empty values.
        const Story back = Story::fromJson(full.toJson());
        QVERIFY(back.published() == full.published());
        QCOMPARE(back.summary(), full.summary());
        QVERIFY(back.imageUrl() == full.imageUrl());
        QVERIFY(Story::fromJson(bare.toJson()).toJson() == bare.toJson());
    }

    void storyFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("hasDate");
        // An unreadable date or explicit nulls still load and simply give no date; a missing
        // title, a number where text belongs, or a non-object must throw.
        QTest::newRow("date that is no date")
            << "{\"title\":\"a\",\"link\":\"b\",\"source\":\"c\",\"published\":\"soon\"}" << true << false;
        QTest::newRow("nulls")
            << "{\"title\":\"a\",\"link\":\"b\",\"source\":\"c\",\"summary\":null,\"published\":null,\"imageUrl\":null}"
            << true << false;
        QTest::newRow("zoned date")
            << "{\"title\":\"a\",\"link\":\"b\",\"source\":\"c\",\"published\":\"2024-05-01T08:30:00.000Z\"}" << true
            << true;
        QTest::newRow("missing title") << "{\"link\":\"b\",\"source\":\"c\"}" << false << false;
        QTest::newRow("number summary") << "{\"title\":\"a\",\"link\":\"b\",\"source\":\"c\",\"summary\":3}" << false
                                        << false;
        QTest::newRow("not an object") << "\"a\"" << false << false;
    }
    void storyFromJson()
    {
        QFETCH(QString, json);
        QFETCH(bool, loads);
        QFETCH(bool, hasDate);
        const Json value = Json::parse(json.toStdString());
        // Rows expected to fail must throw platform::TypeError; the other rows only check whether
        // a published date was found.
        if (!loads) {
            QVERIFY_THROWS_EXCEPTION(platform::TypeError, Story::fromJson(value));
            return;
        }
        QCOMPARE(Story::fromJson(value).published().has_value(), hasDate);
    }

    void feedDropsExtraKeys()
    {
        // The unknown "extra" key is dropped, and the output puts url before title whatever order
        // the input had; a feed without a title throws TypeError.
        const Feed f = Feed::fromJson(Json::parse("{\"extra\":1,\"title\":\"T\",\"url\":\"U\"}"));
        QCOMPARE(QString::fromStdString(f.toJson().dump()), QString::fromUtf8("{\"url\":\"U\",\"title\":\"T\"}"));
        QVERIFY_THROWS_EXCEPTION(platform::TypeError, Feed::fromJson(Json::parse("{\"url\":\"U\"}")));
        QCOMPARE(toString(StoryPlace::dismissed), QStringLiteral("StoryPlace.dismissed"));
    }

    void timeAgo_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // Ages under 60 s, and negative ages in the future, read "now"; then whole minutes up to
        // 59, whole hours up to 23, and whole days up to 6.
        QTest::newRow("59 s") << 59LL << "now";
        QTest::newRow("future") << -3600LL << "now";
        QTest::newRow("60 s") << 60LL << "1m";
        QTest::newRow("59 min") << 59 * 60LL << "59m";
        QTest::newRow("60 min") << 3600LL << "1h";
        QTest::newRow("23 h") << 23 * 3600LL << "23h";
        QTest::newRow("24 h") << 24 * 3600LL << "1d";
        QTest::newRow("6 d") << 6 * 86400LL << "6d";
        // From 7 days on a day and month are shown: 15 Dec 2026 minus 7 days is 8 Dec, minus 30
        // days is 15 Nov, and minus 400 days (365 back to 15 Dec 2025, then 35 more) is 10 Nov
        // 2025, where the year is added.
        QTest::newRow("7 d same year") << 7 * 86400LL << "8 Dec";
        QTest::newRow("last year") << 30 * 86400LL << "15 Nov";
        QTest::newRow("other year") << 400 * 86400LL << "10 Nov 2025";
    }
    void timeAgo()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed now of 2026-12-15 12:00 UTC, with each row's age subtracted from it, keeps the
        // expected labels independent of the real clock.
        const auto now = platform::instantFromFields(2026, 12, 15, 12, 0, 0);
        QCOMPARE(tidings::timeAgo(now - std::chrono::seconds(secondsAgo), now), text);
    }
};

QTEST_GUILESS_MAIN(RecordsTest)
#include "records_test.moc"

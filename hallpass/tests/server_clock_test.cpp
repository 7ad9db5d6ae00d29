// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "hallpass/src/dpop/server_clock.h"
#include "hallpass/src/utils/http_date.h"
#include "platform/crypto.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpServer>
#include <QTest>

using namespace hallpass;
using namespace std::chrono;
using platform::waitForTask;

namespace {

QByteArray httpDate(const QDateTime &utc)
{
    // The C locale keeps day and month names in English whatever the system locale, as the HTTP
    // Date format requires.
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// An empty date leaves the Date header out entirely, which the no-Date test relies on.
platform::testing::TestHttpServer::Route headRoute(const QByteArray &date)
{
    platform::testing::TestHttpServer::Route r;
    r.headers = {{"Content-Type", "text/plain"}};
    if (!date.isEmpty())
        r.headers.append({"Date", date});
    return r;
}

long long iatOfProof()
{
    // The claims are the second dot-separated segment of the proof; decoding it gives the iat the
    // proof was signed with.
    auto keys = waitForTask(DpopKeyManager::getInstance());
    const QByteArray claims =
        DpopTokenGenerator::proof(QString(), QStringLiteral("https://a/"), QStringLiteral("GET"), *keys)
            .toLatin1()
            .split('.')[1];
    return platform::Json::parse(platform::crypto::fromBase64Url(claims).toStdString())["iat"].get<long long>();
}

} // namespace

class ServerClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // ServerClock keeps static state, so each test starts with no offset, no last sync and the
        // real device clock.
        ServerClock::reset();
        ServerClock::setDeviceClock({});
    }

    void httpDates_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("iso"); // empty: does not parse
        const QString expected = QStringLiteral("1994-11-06T08:49:37Z");
        QTest::newRow("IMF-fixdate") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << expected;
        // The two-digit year 94 is read as 1994, while 30 in the next row becomes 2030.
        QTest::newRow("RFC 850") << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << expected;
        QTest::newRow("asctime") << QByteArray("Sun Nov  6 08:49:37 1994") << expected;
        QTest::newRow("RFC 850, this century")
            << QByteArray("Tuesday, 01-Jan-30 00:00:00 GMT") << QStringLiteral("2030-01-01T00:00:00Z");
        // Only GMT is accepted; a valid date in any other zone is rejected.
        QTest::newRow("not GMT") << QByteArray("Sun, 06 Nov 1994 08:49:37 CET") << QString();
        QTest::newRow("unknown month") << QByteArray("Sun, 06 Nox 1994 08:49:37 GMT") << QString();
        QTest::newRow("garbage") << QByteArray("yesterday") << QString();
    }
    void httpDates()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, iso);
        const auto parsed = parseHttpDate(text);
        if (iso.isEmpty()) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(duration_cast<seconds>(parsed->time_since_epoch()).count(),
                 QDateTime::fromString(iso, Qt::ISODate).toSecsSinceEpoch());
    }

    // A device clock 90 seconds behind the server: proofs carry the server's time.
    void deviceBehindServer()
    {
        // The device clock runs 90 s behind while the server's Date header carries real time.
        ServerClock::setDeviceClock([] { return platform::now() - seconds(90); });
        platform::testing::TestHttpServer server;
        server.route("/", headRoute(httpDate(QDateTime::currentDateTimeUtc())));
        // The logged gap may be 89 to 91 s because the Date header is truncated to whole seconds.
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(QStringLiteral(
                "^\\[ServerClock\\] This device's clock is (89|90|91)s behind http://127\\.0\\.0\\.1:\\d+/\\. "
                "DPoP proofs will be signed with the server time instead\\.$")));
        waitForTask(ServerClock::syncWith(server.url().toString()));
        QCOMPARE(server.received().size(), 1);
        QCOMPARE(server.received().first().method, QByteArray("HEAD"));
        const auto offset = duration_cast<seconds>(ServerClock::offset()).count();
        QVERIFY2(offset >= 88 && offset <= 91, qPrintable(QString::number(offset)));
        QVERIFY(ServerClock::lastSyncedAt());
        // Despite the slow device clock, the proof's iat lands within 2 s of real time because the
        // offset is applied.
        QVERIFY(qAbs(iatOfProof() - QDateTime::currentSecsSinceEpoch()) <= 2);
    }

    // After a successful sync the server is asked again only once ten minutes have passed.
    void tenMinuteRule()
    {
        platform::testing::TestHttpServer server;
        server.route("/", headRoute(httpDate(QDateTime::currentDateTimeUtc())));
        const platform::Instant start = platform::now();
        seconds later{0};
        // The lambda reads "later" by reference, so changing it moves the device clock without
        // calling setDeviceClock again.
        ServerClock::setDeviceClock([&] { return start + later; });
        waitForTask(ServerClock::syncWith(server.url().toString()));
        QCOMPARE(server.received().size(), 1);
        // 599 s after a good sync no request is made; at 600 s the server is asked again.
        later = seconds(599);
        waitForTask(ServerClock::syncWith(server.url().toString()));
        QCOMPARE(server.received().size(), 1);
        later = seconds(600);
        waitForTask(ServerClock::syncWith(server.url().toString()));
        QCOMPARE(server.received().size(), 2);
        // Restored before start and later go out of scope, since the lambda refers to them.
        ServerClock::setDeviceClock({});
    }

    void noDateHeaderKeepsTheDeviceClockAndTriesAgain()
    {
        platform::testing::TestHttpServer server;
        server.route("/", headRoute({}));
        waitForTask(ServerClock::syncWith(server.url().toString()));
        // Without a Date header the offset stays zero and no sync time is recorded, so the next
        // call asks the server again.
        QCOMPARE(ServerClock::offset(), microseconds{0});
        QVERIFY(!ServerClock::lastSyncedAt());
        QVERIFY(qAbs(iatOfProof() - QDateTime::currentSecsSinceEpoch()) <= 1);
        waitForTask(ServerClock::syncWith(server.url().toString()));
        QCOMPARE(server.received().size(), 2);
    }

    void failuresAreSwallowed_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("unreadable date") << true;
        QTest::newRow("connection refused") << false;
    }
    void failuresAreSwallowed()
    {
        QFETCH(bool, reachable);
        platform::testing::TestHttpServer server;
        server.route("/", headRoute("not a date"));
        QString url = server.url().toString();
        if (!reachable) {
            // The probe is destroyed at the end of this block, so nothing listens on its port when
            // syncWith connects.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            url = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        }
        // syncWith completes without throwing in both cases and leaves the clock untouched.
        waitForTask(ServerClock::syncWith(url));
        QCOMPARE(ServerClock::offset(), microseconds{0});
        QVERIFY(!ServerClock::lastSyncedAt());
    }
};

QTEST_GUILESS_MAIN(ServerClockTest)
#include "server_clock_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/errors.h"
#include "platform/http_client.h"
#include "platform/wait.h"
#include "platform/testing/test_http_server.h"

#include <QCoroTimer>
#include <QTcpServer>
#include <QTest>

using namespace platform;
using namespace std::chrono_literals;

// Exercises httpSend against a local test server: statuses, body and headers, a deadline over a
// stalled body, and a port nothing listens on.
class HttpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusesAreReturned()
    {
        testing::TestHttpServer server;
        server.route("/ok", 200, "hello");
        server.route("/gone", 410, "nope");
        HttpRequest req;
        req.url = server.url(QStringLiteral("/ok"));
        req.headers = {{"User-Agent", "test-agent"}};
        auto ok = waitForTask(httpSend(req));
        QCOMPARE(ok.status, 200);
        QCOMPARE(ok.body, QByteArray("hello"));
        QCOMPARE(server.received().last().header("User-Agent"), QByteArray("test-agent"));
        req.url = server.url(QStringLiteral("/gone"));
        // A 410 comes back as a response carrying its status, not as a thrown error.
        QCOMPARE(waitForTask(httpSend(req)).status, 410);
    }

    void stalledBodyHitsTheWholeExchangeDeadline()
    {
        testing::TestHttpServer server;
        testing::TestHttpServer::Route stall;
        stall.body = "<rss";
        stall.stallAfterHeaders = true;
        server.route("/stall", stall);
        HttpRequest req;
        req.url = server.url(QStringLiteral("/stall"));
        // The headers arrive at once but the body never ends. The deadline covers the whole
        // exchange, so it still fires after 300 ms.
        req.deadline = 300ms;
        QVERIFY_THROWS_EXCEPTION(TimeoutError, waitForTask(httpSend(req)));
    }

    void refusedConnectionIsANetworkError()
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port. Closing the listener at once leaves nothing on
        // that port, so the connection is refused.
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        HttpRequest req;
        req.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitForTask(httpSend(req)));
    }
};

QTEST_GUILESS_MAIN(HttpTest)
#include "http_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/pending_writes.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/tests/test_helpers.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QTest>

using namespace cairn;
using platform::waitForTask;
using platform::testing::TestHttpServer;

// The pod operations' use of HTTP statuses and headers, against a stand-in that answers
// what each case needs. The real server is exercised by the pod storage test.
class PodHttpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the token hook for every later slot: each request gets "token-x" and a proof naming its
    // method. notLoggedInFailsBeforeSending resets the hooks, so any slot declared after it would
    // run without this one.
    void initTestCase()
    {
        // The resource argument is ignored; only the method changes the proof.
        sessionHooks().getTokensForResource = [](QString, QString method) -> QCoro::Task<PodCredentials> {
            co_return PodCredentials{QStringLiteral("token-x"), QStringLiteral("proof-for-") + method};
        };
    }

    // Covers HEAD, the fallback from a HEAD answered 405 to GET, GET alone, and how 403 and 401
    // map to statuses.
    void statusCheck_data()
    {
        QTest::addColumn<bool>("useHead");
        QTest::addColumn<int>("headStatus");
        QTest::addColumn<int>("getStatus");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QByteArrayList>("methods");
        // GET would answer 500 here, so the exist result shows that no GET follows a HEAD answered
        // 200.
        QTest::newRow("HEAD 200") << true << 200 << 500 << int(ResourceStatus::exist) << QByteArrayList{"HEAD"};
        // A HEAD answered 404 gives notExist, and no GET is sent.
        QTest::newRow("HEAD 404") << true << 404 << 200 << int(ResourceStatus::notExist) << QByteArrayList{"HEAD"};
        QTest::newRow("HEAD 405 then GET")
            << true << 405 << 200 << int(ResourceStatus::exist) << QByteArrayList{"HEAD", "GET"};
        QTest::newRow("GET 204") << false << 0 << 204 << int(ResourceStatus::exist) << QByteArrayList{"GET"};
        QTest::newRow("GET 403") << false << 0 << 403 << int(ResourceStatus::forbidden) << QByteArrayList{"GET"};
        // 401 is not treated as forbidden; it maps to unknown.
        QTest::newRow("GET 401 is unknown")
            << false << 0 << 401 << int(ResourceStatus::unknown) << QByteArrayList{"GET"};
    }
    void statusCheck()
    {
        QFETCH(bool, useHead);
        QFETCH(int, headStatus);
        QFETCH(int, getStatus);
        QFETCH(int, expected);
        QFETCH(QByteArrayList, methods);
        TestHttpServer server;
        server.handler = [&](const TestHttpServer::Received &req, TestHttpServer::Route &r) {
            // Each reply's status depends only on the request method.
            r.status = req.method == "HEAD" ? headStatus : getStatus;
            return true;
        };
        const auto status =
            waitForTask(checkResourceStatus(server.url(QStringLiteral("/a/file.ttl")).toString(), true, useHead));
        QCOMPARE(int(status), expected);
        QByteArrayList sent;
        for (const auto &req : server.received()) {
            sent << req.method;
            // Every request carries the token and a proof made for its own method.
            QCOMPARE(req.header("Authorization"), QByteArray("DPoP token-x"));
            // The proof must match each request's own method, so a GET sent after a HEAD carries a
            // proof for GET, not the one used for HEAD.
            QCOMPARE(req.header("DPoP"), "proof-for-" + req.method);
        }
        QCOMPARE(sent, methods);
    }

    void writes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("slug");
        QTest::addColumn<QString>("error");
        // 201 and 205 both count as success for PUT, while 204 fails although it is also a 2xx
        // status.
        QTest::newRow("PUT 201") << "/p/tidings/data/feeds.ttl" << true << true << 201 << QByteArray("PUT")
                                 << QByteArray("/p/tidings/data/feeds.ttl") << QByteArray() << "no error";
        QTest::newRow("PUT 205") << "/p/x.ttl" << true << true << 205 << QByteArray("PUT") << QByteArray("/p/x.ttl")
                                 << QByteArray() << "no error";
        // A 204 reply carries no body, so nothing follows "ERROR: ", whereas the 403 row shows the
        // body text "body".
        QTest::newRow("PUT 204 fails") << "/p/x.ttl" << true << true << 204 << QByteArray("PUT")
                                       << QByteArray("/p/x.ttl") << QByteArray()
                                       << "Exception: Failed to create resource!\nURL: %1\nERROR: ";
        QTest::newRow("PUT 403")
            << "/p/x.ttl" << true << true << 403 << QByteArray("PUT") << QByteArray("/p/x.ttl") << QByteArray()
            << "AccessForbiddenException: Permission denied (HTTP 403) creating resource \"%1\". You do "
               "not have write access to this location on the POD.\nERROR: body";
        // A folder is created by POST to its parent, with the last segment, minus its slash, as
        // Slug.
        QTest::newRow("folder posts to its parent") << "/p/tidings/data/" << false << true << 201 << QByteArray("POST")
                                                    << QByteArray("/p/tidings/") << QByteArray("data") << "no error";
        // A file without replace is also posted to its parent folder, with the file name as Slug.
        QTest::newRow("file without replace posts")
            << "/p/tidings/logs/log.ttl" << true << false << 201 << QByteArray("POST") << QByteArray("/p/tidings/logs/")
            << QByteArray("log.ttl") << "no error";
    }
    void writes()
    {
        QFETCH(QString, path);
        QFETCH(bool, isFile);
        QFETCH(bool, replace);
        QFETCH(int, status);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, slug);
        QFETCH(QString, error);
        TestHttpServer server;
        server.handler = [&](const TestHttpServer::Received &, TestHttpServer::Route &r) {
            r.status = status;
            r.body = "body";
            r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
            return true;
        };
        const QString url = server.url(path).toString();
        QCOMPARE(errorOf([&] {
                     waitForTask(createResource(
                         url, "<a> <b> <c> .",
                         isFile ? ResourceContentType::turtleText : ResourceContentType::directory, isFile, replace));
                 }),
                 error.contains(QStringLiteral("%1")) ? error.arg(url) : error);
        // Exactly one request whatever the status, so none of these writes is retried.
        QCOMPARE(server.received().size(), 1);
        const auto &req = server.received().first();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, target);
        QCOMPARE(req.header("Slug"), slug);
        // POST sends a Link header with the LDP type: Resource for files, BasicContainer for
        // folders.
        if (method == "POST")
            QCOMPARE(req.header("Link"), isFile
                                             ? QByteArray("<http://www.w3.org/ns/ldp#Resource>; rel=\"type\"")
                                             : QByteArray("<http://www.w3.org/ns/ldp#BasicContainer>; rel=\"type\""));
    }

    void readsAndListings()
    {
        TestHttpServer server;
        server.route("/p/gone.ttl", 404, "");
        server.route("/p/secret.ttl", 403, "");
        server.route("/p/broken.ttl", 500, "");
        server.route("/p/ok.ttl", 200, "text");
        // Only entries typed ldp:Container count as subfolders, and entries typed only
        // ldp:Resource as files; the container itself (<>) and <other> are left out, and data/ is
        // listed without its slash.
        server.route("/p/dir/", 200,
                     "<> a ldp:Container, ldp:BasicContainer, ldp:Resource ;\n"
                     "<data/> a ldp:Container, ldp:BasicContainer, ldp:Resource ;\n"
                     "<feeds.ttl> a ldp:Resource ;\n"
                     "<other> a foaf:Thing ;\n");
        const QString base = server.url(QStringLiteral("/p/")).toString();
        QCOMPARE(waitForTask(getResource(base + QStringLiteral("ok.ttl"))), QByteArray("text"));
        QCOMPARE(errorOf([&] { waitForTask(getResource(base + QStringLiteral("gone.ttl"))); }),
                 QStringLiteral("ResourceNotExistException: %1gone.ttl does not exist").arg(base));
        QCOMPARE(errorOf([&] { waitForTask(getResource(base + QStringLiteral("secret.ttl"))); }),
                 QStringLiteral("AccessForbiddenException: Access to %1secret.ttl is not allowed").arg(base));
        QCOMPARE(errorOf([&] { waitForTask(getResource(base + QStringLiteral("broken.ttl"))); }),
                 QStringLiteral("Exception: Failed to get resource %1broken.ttl (HTTP 500)").arg(base));
        // Asked for "dir" without a trailing slash, yet answered from the /p/dir/ route.
        const ContainerListing listing = waitForTask(getResourcesInContainer(base + QStringLiteral("dir")));
        QCOMPARE(listing.subDirs, QStringList{QStringLiteral("data")});
        QCOMPARE(listing.files, QStringList{QStringLiteral("feeds.ttl")});
        // A 403 on a listing becomes the general AccessFailedException, unlike the
        // AccessForbiddenException that getResource throws.
        QCOMPARE(errorOf([&] { waitForTask(getResourcesInContainer(base + QStringLiteral("secret.ttl/"))); }),
                 QStringLiteral("AccessFailedException: Access to resource failed!"));
    }

    // A connection the server drops costs GET one retry of ours. (Qt itself may send a
    // request again on a fresh connection; the count here is of our own sends.)
    void droppedConnectionRetry()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // The first two connections are aborted once the request has been read; any later
                // one is answered with "ok".
                const bool drop = connections++ < 2; // more than Qt's own resend absorbs
                connect(socket, &QTcpSocket::readyRead, socket, [socket, drop] {
                    socket->readAll();
                    if (drop)
                        socket->abort();
                    else
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                });
            }
        });
        const QString url = QStringLiteral("http://127.0.0.1:%1/p/file.ttl").arg(server.serverPort());
        // podRequestCount counts sends made by pod operations, so the difference across one call
        // isolates that call.
        qint64 before = podRequestCount();
        QCOMPARE(waitForTask(getResource(url)), QByteArray("ok"));
        QCOMPARE(podRequestCount() - before, 2);

        // Resetting the counter makes the write meet the dropped connections too.
        connections = 0;
        before = podRequestCount();
        const QString error =
            errorOf([&] { waitForTask(createResource(url, "x", ResourceContentType::turtleText, true, false)); });
        QVERIFY2(error.startsWith(QStringLiteral("NetworkError: ")), qPrintable(error));
        QCOMPARE(podRequestCount() - before, 1);
    }

    void closedClientIsReplaced()
    {
        // The same client is returned until it is closed; after closePodHttpClient a new one is
        // made.
        const auto first = podHttpClient();
        QCOMPARE(podHttpClient(), first);
        closePodHttpClient();
        QVERIFY(podHttpClient() != first);
    }

    // Two writes in flight: a waiter goes on only after the second ends, failed or not,
    // and each write's result reaches its caller unchanged.
    void pendingWritesCount()
    {
        // One shared tracker for every pending write.
        auto &writes = SolidPendingWrites::instance();
        // Waits ms milliseconds on a timer, then either throws or returns ms.
        auto slow = [](int ms, bool fail) -> QCoro::Task<int> {
            QTimer timer;
            timer.start(ms);
            co_await timer;
            if (fail)
                throw Exception(QStringLiteral("write failed"));
            co_return ms;
        };
        // a fails after 5 ms and b succeeds after 30 ms; both count as pending as soon as they are
        // tracked.
        auto a = SolidPendingWrites::track(slow(5, true));
        auto b = SolidPendingWrites::track(slow(30, false));
        QCOMPARE(writes.pendingCount(), 2);
        bool idle = false;
        // Arguments, not captures: the lambda itself is gone once the task first waits.
        auto waiter = [](SolidPendingWrites *w, bool *done) -> QCoro::Task<> {
            // Resumes only once the pending count reaches zero.
            co_await w->waitUntilIdle();
            *done = true;
        }(&writes, &idle);
        // Awaiting a gives back its own exception, and the count drops to 1 although a failed.
        QCOMPARE(errorOf([&] { waitForTask(a); }), QStringLiteral("Exception: write failed"));
        QCOMPARE(writes.pendingCount(), 1);
        QVERIFY(!idle);
        QCOMPARE(waitForTask(b), 30);
        waitForTask(waiter);
        QVERIFY(idle);
        QCOMPARE(writes.pendingCount(), 0);
    }

    void notLoggedInFailsBeforeSending()
    {
        // Without the token hook, the request fails before anything is sent, and the server
        // receives nothing.
        resetSessionHooks();
        TestHttpServer server;
        QCOMPARE(errorOf([&] { waitForTask(getResource(server.url(QStringLiteral("/x")).toString())); }),
                 QStringLiteral("NotLoggedInException: No user is logged in."));
        QVERIFY(server.received().isEmpty());
    }
};

QTEST_GUILESS_MAIN(PodHttpTest)
#include "pod_http_test.moc"

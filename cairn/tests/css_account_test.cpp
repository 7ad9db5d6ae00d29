// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/errors.h"
#include "cairn/tests/test_helpers.h"
#include "platform/json.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QTest>

using namespace cairn;
using platform::Json;
using platform::waitForTask;
using Route = platform::testing::TestHttpServer::Route;
using Received = platform::testing::TestHttpServer::Received;

namespace {

// A stand-in for the account API that answers every step as the real server does,
// except the one step named by `failAt`, which answers as that row of the table asks.
// The real server's failures are covered against the server itself; these are the
// answers it cannot be made to give.
class AccountApiStandIn {
public:
    // The handler captures this, so the object must stay where it was built while its server
    // answers.
    explicit AccountApiStandIn(QString failAt) : _failAt(std::move(failAt))
    {
        _server.handler = [this](const Received &request, Route &route) { return answer(request, route); };
    }
    // The address ends in a slash; the create test removes it.
    QString url() const { return _server.url().toString(); }
    QString at(const char *path) const { return _server.url(QLatin1String(path)).toString(); }
    const QList<Received> &received() const { return _server.received(); }

private:
    // Returns true once the route is filled; false for any step not in the table, leaving the
    // request to the test server's default handling.
    bool answer(const Received &request, Route &route)
    {
        // Only the exact token handed out by account creation and login counts; a request without
        // it falls through to the unauthenticated branches.
        const bool authorised = request.header("Authorization") == "CSS-Account-Token token-1";
        // A token-carrying POST to "/.account/pod/" becomes the step "POST /.account/pod/ +".
        const QByteArray step = request.method + ' ' + request.path + (authorised ? " +" : "");
        auto reply = [&](int status, const Json &body) {
            route.status = status;
            route.body = QByteArray::fromStdString(body.dump());
            route.headers = {{"Content-Type", "application/json"}};
            return true;
        };
        auto failing = [&](const char *name) { return _failAt == QLatin1String(name); };

        // The anonymous index offers only account creation and password login; the other controls
        // come from the authenticated index.
        if (step == "GET /.account/")
            return reply(200, {{"controls",
                                {{"account", {{"create", at("/.account/account/").toStdString()}}},
                                 {"password", {{"login", at("/.account/login/password/").toStdString()}}}}}});
        if (step == "POST /.account/account/") {
            if (failing("create 500"))
                return reply(500, {{"message", "boom"}});
            // The "create without token" row answers 200 with no "authorization" member.
            return reply(200, failing("create without token") ? Json::object() : Json{{"authorization", "token-1"}});
        }
        if (step == "POST /.account/login/password/") {
            if (failing("login 401"))
                return reply(401, Json::object());
            if (failing("login 500"))
                return reply(500, {{"message", "boom"}});
            return reply(200, failing("login without token") ? Json::object() : Json{{"authorization", "token-1"}});
        }
        if (step == "GET /.account/ +") {
            if (failing("authenticated index 500"))
                return reply(500, {{"message", "boom"}});
            if (failing("authenticated index not JSON")) {
                // Only the body is set: the status stays at the route's default and the text is
                // not JSON.
                route.body = "<html>";
                return true;
            }
            // Both groups start empty, so the "no password create" and "no pod control" rows leave
            // out just the one control.
            Json controls = {{"account", Json::object()}, {"password", Json::object()}};
            if (!failing("no password create"))
                controls["password"]["create"] = at("/.account/password/").toStdString();
            if (!failing("no pod control"))
                controls["account"]["pod"] = at("/.account/pod/").toStdString();
            return reply(200, {{"controls", controls}});
        }
        if (step == "POST /.account/password/ +") {
            if (failing("register 409"))
                return reply(409, Json::object());
            return failing("register 500") ? reply(500, {{"message", "boom"}}) : reply(200, Json::object());
        }
        if (step == "POST /.account/pod/ +") {
            if (failing("pod 500"))
                return reply(500, {{"message", "boom"}});
            // Answering with "url" instead of "pod" checks that the client accepts either member
            // as the pod address.
            return reply(200, failing("pod with url") ? Json{{"url", "http://pod.example/url/"}}
                                                      : Json{{"pod", at("/carol/").toStdString()}});
        }
        if (step == "GET /.account/password/ +") {
            if (failing("list 500"))
                return reply(500, {{"message", "boom"}});
            if (failing("list without logins"))
                return reply(200, Json::object());
            // The listing spells the email with capitals the client never sends; since the
            // all-well row expects "changed", the lookup must ignore case.
            return reply(200, {{"passwordLogins", {{"Carol@Example.org", at("/.account/password/1/").toStdString()}}}});
        }
        if (step == "POST /.account/password/1/ +") {
            // A 400 here stands for a wrong old password and is expected to become
            // CssWrongCredentialsException.
            if (failing("change 400"))
                return reply(400, {{"message", "Old password is invalid."}});
            return failing("change 500") ? reply(500, {{"message", "boom"}}) : reply(200, Json::object());
        }
        return false;
    }

    // The name of the one step that misbehaves; an empty name lets every step succeed.
    QString _failAt;
    platform::testing::TestHttpServer _server;
};

} // namespace

class CssAccountTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The outcome is the pod address, "none" or the error text; any "%1" in it becomes the server
    // address before comparing.
    void createCssAccount_data()
    {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QString>("podName");
        QTest::addColumn<QString>("outcome"); // the pod address, "none", or the error; %1 is the server
        QTest::newRow("all well") << QString() << QStringLiteral("carol") << QStringLiteral("%1/carol/");
        QTest::newRow("address named url")
            << QStringLiteral("pod with url") << QStringLiteral("carol") << QStringLiteral("http://pod.example/url/");
        // With no pod name asked for, a missing pod control is no error and the result is "none";
        // the same server with a pod name gives the error in the "no pod control" row.
        QTest::newRow("no pod asked for") << QStringLiteral("no pod control") << QString() << QStringLiteral("none");
        QTest::newRow("account creation fails")
            << QStringLiteral("create 500") << QStringLiteral("carol")
            << QStringLiteral("Exception: Account creation failed (HTTP 500): {\"message\":\"boom\"}");
        QTest::newRow("no token") << QStringLiteral("create without token") << QStringLiteral("carol")
                                  << QStringLiteral(
                                         "Exception: Account creation did not return an authorization token");
        QTest::newRow("authenticated index fails")
            << QStringLiteral("authenticated index 500") << QStringLiteral("carol")
            << QStringLiteral(
                   "Exception: Failed to fetch the authenticated account API index (HTTP 500): {\"message\":\"boom\"}");
        // An index that is not JSON is reported as an unsupported API at the server's "/.account/"
        // address.
        QTest::newRow("authenticated index unreadable")
            << QStringLiteral("authenticated index not JSON") << QStringLiteral("carol")
            << QStringLiteral(
                   "CssAccountApiNotSupportedException: Unexpected response from the account API at %1/.account/");
        QTest::newRow("no password controls")
            << QStringLiteral("no password create") << QStringLiteral("carol")
            << QStringLiteral("CssAccountApiNotSupportedException: The server's account API does not provide password "
                              "login controls (CSS v7+ is required)");
        // A 409 on password registration becomes the email-taken error, with the email and the
        // server address in its text.
        QTest::newRow("email taken")
            << QStringLiteral("register 409") << QStringLiteral("carol")
            << QStringLiteral(
                   "CssEmailAlreadyRegisteredException: An account with email \"carol@example.org\" is already "
                   "registered on %1");
        QTest::newRow("login registration fails")
            << QStringLiteral("register 500") << QStringLiteral("carol")
            << QStringLiteral("Exception: Failed to register email/password login (HTTP 500): {\"message\":\"boom\"}");
        QTest::newRow("no pod control")
            << QStringLiteral("no pod control") << QStringLiteral("carol")
            << QStringLiteral("Exception: The server does not support Pod creation via the account API");
        QTest::newRow("pod creation fails")
            << QStringLiteral("pod 500") << QStringLiteral("carol")
            << QStringLiteral("Exception: Failed to create Pod \"carol\" (HTTP 500): {\"message\":\"boom\"}");
    }
    // Any platform::Error is turned into its text, so the successes and the failures in the table
    // go through one comparison.
    void createCssAccount()
    {
        QFETCH(QString, failAt);
        QFETCH(QString, podName);
        QFETCH(QString, outcome);
        AccountApiStandIn api(failAt);
        const QString server = api.url().chopped(1); // no final slash: the client adds it
        QString result;
        try {
            const auto pod = waitForTask(cairn::createCssAccount(QStringLiteral("carol@example.org"),
                                                                 QStringLiteral("pass-word"), podName, server));
            result = pod.value_or(QStringLiteral("none"));
        } catch (const platform::Error &e) {
            result = e.toString();
        }
        // With the server inserted, "%1/carol/" equals the address that at("/carol/") returns.
        QCOMPARE(result, QString(outcome).replace(QStringLiteral("%1"), server));
        // Every request asks for JSON; those with a body say they send it.
        for (const Received &request : api.received()) {
            QCOMPARE(request.header("Accept"), QByteArray("application/json"));
            QCOMPARE(request.header("Content-Type"),
                     request.method == "POST" ? QByteArray("application/json") : QByteArray());
        }
        // On success the requests run: anonymous index, account creation, authenticated index,
        // then password registration, which is the fourth request and must carry the email and
        // password.
        if (failAt.isEmpty())
            QCOMPARE(api.received().at(3).body, QByteArray(R"({"email":"carol@example.org","password":"pass-word"})"));
    }

    // A password change logs in, reads the authenticated index, lists password logins, then posts
    // the change; each row breaks one of these steps.
    void changeCssAccountPassword_data()
    {
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QString>("outcome"); // "changed" or the error
        QTest::newRow("all well") << QString() << QStringLiteral("changed");
        // A 401 at login becomes wrong credentials; a 500 there becomes a plain failure with
        // status and body.
        QTest::newRow("login refused") << QStringLiteral(
            "login 401") << QStringLiteral("CssWrongCredentialsException: The email or current password is incorrect");
        QTest::newRow("login fails") << QStringLiteral(
            "login 500") << QStringLiteral("Exception: Account API login failed (HTTP 500): {\"message\":\"boom\"}");
        QTest::newRow("login without token")
            << QStringLiteral("login without token")
            << QStringLiteral("Exception: Account API login did not return an authorization token");
        QTest::newRow("authenticated index fails")
            << QStringLiteral("authenticated index 500")
            << QStringLiteral(
                   "Exception: Failed to fetch the authenticated account API index (HTTP 500): {\"message\":\"boom\"}");
        QTest::newRow("no password controls")
            << QStringLiteral("no password create")
            << QStringLiteral("CssAccountApiNotSupportedException: The server's account API does not provide password "
                              "login controls (CSS v7+ is required)");
        QTest::newRow("listing fails")
            << QStringLiteral("list 500")
            << QStringLiteral("Exception: Failed to list password logins (HTTP 500): {\"message\":\"boom\"}");
        // A listing without "passwordLogins" means no login is found for the email.
        QTest::newRow("no such login")
            << QStringLiteral("list without logins")
            << QStringLiteral("Exception: No password login found for \"carol@example.org\" on this account");
        QTest::newRow("old password refused")
            << QStringLiteral("change 400")
            << QStringLiteral("CssWrongCredentialsException: The current password is incorrect");
        QTest::newRow("change fails")
            << QStringLiteral("change 500")
            << QStringLiteral("Exception: Failed to change the password (HTTP 500): {\"message\":\"boom\"}");
    }
    // The address keeps its final slash here, unlike in the create test, so both forms of the
    // server address are exercised.
    void changeCssAccountPassword()
    {
        QFETCH(QString, failAt);
        QFETCH(QString, outcome);
        AccountApiStandIn api(failAt);
        QString result = QStringLiteral("changed");
        try {
            waitForTask(cairn::changeCssAccountPassword(QStringLiteral("carol@example.org"), QStringLiteral("new-pass"),
                                                        QStringLiteral("old-pass"), api.url()));
        } catch (const platform::Error &e) {
            result = e.toString();
        }
        QCOMPARE(result, outcome);
        // On success the change is the last request, with the old password before the new one in
        // its body.
        if (failAt.isEmpty())
            QCOMPARE(api.received().last().body, QByteArray(R"({"oldPassword":"old-pass","newPassword":"new-pass"})"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(CssAccountTest)
#include "css_account_test.moc"

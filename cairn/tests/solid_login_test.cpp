// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/authenticate.h"
#include "cairn/src/solid/utils/auth_data_manager.h"
#include "cairn/src/solid/utils/session.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/login_browser.h"
#include "cairn/tests/test_helpers.h"
#include "hallpass/src/auth/browser.h"
#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/solid_auth_manager.h"
#include "hallpass/src/auth/token_store.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "hallpass/src/dpop/server_clock.h"
#include "platform/crypto_rsa.h"
#include "platform/json.h"
#include "platform/secure_store.h"
#include "platform/testing/test_http_server.h"
#include "platform/testing/log_capture.h"
#include "platform/wait.h"

#include <QFile>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace cairn;
using hallpass::DpopKeyManager;
using hallpass::DpopTokenGenerator;
using platform::HttpResponse;
using platform::Json;
using platform::waitForTask;
using platform::testing::LogCapture;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

std::optional<QString> stored(const QString &key) { return waitForTask(platform::SecureStore::read(key)); }

} // namespace

// Login, restore, refresh and logout through the app's own OpenID Connect client against a
// real Community Solid Server; the test plays the person at the browser.
class SolidLoginTest : public QObject {
    Q_OBJECT
    testing::CssServer _css;
    platform::testing::TestHttpServer _clientIdServer;
    testing::LoginBrowser _browser{QStringLiteral("alice@example.org"), QStringLiteral("alice-password-1"), QString()};
    QString _webId, _podUrl, _redirectUri;
    QStringList _redirectUris;
    QStringList _secrets; // everything that must never reach a log line
    bool _browserActs = true;

    QString base() const { return _css.baseUrl(); }

    HttpResponse podGet(const QString &url, const QString &accessToken, const QString &proof)
    {
        QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "text/turtle"}};
        if (!accessToken.isEmpty())
            headers.append({QByteArray("Authorization"), "DPoP " + accessToken.toLatin1()});
        if (!proof.isEmpty())
            headers.append({QByteArray("DPoP"), proof.toLatin1()});
        return testing::sendAndWait("GET", url, headers);
    }

    // The pod root's access control document: only its owner may read it.
    QString privateUrl() const { return _podUrl + QStringLiteral(".acl"); }

    // A GET of a private document with the session's own credentials.
    int sessionGetStatus()
    {
        const PodCredentials credentials = waitForTask(getTokensForResource(privateUrl(), QStringLiteral("GET")));
        _secrets << credentials.accessToken << credentials.dPopToken;
        return podGet(privateUrl(), credentials.accessToken, credentials.dPopToken).status;
    }

    Json storedTokens()
    {
        const auto text = stored(hallpass::OidcTokenStore::tokensKey);
        return text ? platform::parseJson(text->toStdString()) : Json();
    }

    void rememberSecrets()
    {
        const Json tokens = storedTokens();
        for (const char *name : {"access_token", "refresh_token", "id_token"})
            if (tokens.contains(name) && !tokens[name].get<std::string>().empty())
                _secrets << QString::fromStdString(tokens[name].get<std::string>());
        if (const auto pem = stored(hallpass::OidcTokenStore::privateKeyKey))
            _secrets << pem->split(QLatin1Char('\n')).value(3); // a line from the middle of the key
        if (const QString code = QUrlQuery(_browser.redirectQuery).queryItemValue(QStringLiteral("code"));
            !code.isEmpty())
            _secrets << code;
    }

    // The keyring entries of this test's service, as the Secret Service lists them.
    QString keyringEntries()
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                                   QStringLiteral("server"), platform::SecureStore::service()});
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()).trimmed();
    }

    // `publicToo`: also the provider's discovery document, which a login that went nowhere
    // may keep (it is public and saves a request next time).
    void expectNoSession(bool publicToo = true)
    {
        QStringList keys = hallpass::OidcTokenStore::allKeys();
        keys << AuthDataManager::authRecordKey;
        if (!publicToo)
            keys.removeAll(hallpass::OidcTokenStore::discoveryKey);
        for (const QString &key : std::as_const(keys))
            QVERIFY2(!stored(key), qPrintable(key));
    }

    // The next look at the clock finds the token with 100 seconds left; later looks see
    // the real time again, so the tokens that come next are judged as the server made them.
    static void agedOnce(platform::Instant expiresAt)
    {
        auto looked = std::make_shared<bool>(false);
        hallpass::setAuthClock([expiresAt, looked] {
            if (*looked)
                return hallpass::ServerClock::now();
            *looked = true;
            return expiresAt - std::chrono::seconds(100);
        });
    }

    // A new process as far as the session goes: nothing in memory, only the stores.
    void restart()
    {
        AuthDataManager::resetMemory();
        DpopKeyManager::clearInstance();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every log line of the run, to look for secrets in at the end.
        LogCapture::install();
        QLoggingCategory::setFilterRules(QStringLiteral("hallpass.*.debug=true\ncairn.debug=true"));
        platform::SecureStore::setService(
            QStringLiteral("com.larkwell.tidings.login-test-%1").arg(QCoreApplication::applicationPid()));
        try {
            _css.start();
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        const auto pod = waitForTask(createCssAccount(
            QStringLiteral("alice@example.org"), QStringLiteral("alice-password-1"), QStringLiteral("alice"), base()));
        QVERIFY(pod);
        _podUrl = *pod;
        _webId = _podUrl + QStringLiteral("profile/card#me");
        _browser.setAccount(QStringLiteral("alice@example.org"), QStringLiteral("alice-password-1"), _webId);
        _secrets << QStringLiteral("alice-password-1");
        _redirectUri = QStringLiteral("http://localhost:%1/redirect.html").arg(freePort());
        _redirectUris = {QStringLiteral("com.larkwell.tidings://redirect"), _redirectUri};
        hallpass::openBrowser() = [this](const QUrl &url) {
            if (_browserActs)
                _browser.login(url); // runs on while the app waits for the redirect
            else
                _browser.opened << url;
            return true;
        };
        installSessionHooks();
    }

    void cleanupTestCase()
    {
        waitForTask(silentLogout());
        _css.stop();
    }

    // The app registers itself at the provider, the tokens it gets are bound to its key,
    // and the WebID comes from the ID token.
    void loginWithDynamicRegistration()
    {
        QVERIFY(!waitForTask(isUserLoggedIn()));
        const auto login = waitForTask(solidAuthenticate(base(), QString(), _redirectUris));
        QVERIFY2(login, qPrintable(_browser.failure));
        QTRY_COMPARE(_browser.listenerStatus, 200);
        QCOMPARE(login->webId, _webId);
        QCOMPARE(login->authData.webId(), _webId);
        QCOMPARE(login->authData.issuer(), base().chopped(1)); // the server address's origin, as discovered
        QVERIFY(login->profile.contains(QStringLiteral("oidcIssuer")));
        QVERIFY(waitForTask(isUserLoggedIn()));
        QCOMPARE(*waitForTask(getWebId()), _webId);
        rememberSecrets();

        const Json record = platform::parseJson(stored(AuthDataManager::authRecordKey)->toStdString());
        QCOMPARE(QString::fromStdString(record.dump()),
                 QStringLiteral("{\"web_id\":\"%1\",\"oidc_client_id\":\"%2\",\"redirect_uri\":\"%3\"}")
                     .arg(_webId, QString::fromStdString(record["oidc_client_id"].get<std::string>()), _redirectUri));
        QVERIFY(!record["oidc_client_id"].get<std::string>().empty());
        QCOMPARE(*stored(hallpass::OidcTokenStore::issuerKey), base().chopped(1));

        QCOMPARE(sessionGetStatus(), 200);
        // The same token with a proof from another key, or with no proof, is refused.
        const PodCredentials credentials = waitForTask(getTokensForResource(privateUrl(), QStringLiteral("GET")));
        const auto pair = platform::crypto::generateRsaKeyPair(2048);
        const DpopKeyManager stranger(pair, DpopKeyManager::publicJwkOf(pair.publicKeyPem));
        const QString foreignProof =
            DpopTokenGenerator::proof(credentials.accessToken, privateUrl(), QStringLiteral("GET"), stranger);
        QCOMPARE(podGet(privateUrl(), credentials.accessToken, foreignProof).status, 401);
        QCOMPARE(podGet(privateUrl(), credentials.accessToken, QString()).status, 401);
        QCOMPARE(podGet(privateUrl(), QString(), QString()).status, 401);
    }

    void secondLoginUsesTheSession()
    {
        const qsizetype opened = _browser.opened.size();
        const auto login = waitForTask(solidAuthenticate(base(), QString(), _redirectUris));
        QVERIFY(login);
        QCOMPARE(login->webId, _webId);
        QCOMPARE(_browser.opened.size(), opened);
    }

    void sessionSurvivesARestart()
    {
        const QString tokenBefore = QString::fromStdString(storedTokens()["access_token"].get<std::string>());
        restart();
        QVERIFY(!AuthDataManager::currentManager());
        const qsizetype opened = _browser.opened.size();
        const auto restored = waitForTask(tryRestoreSession());
        QVERIFY(restored);
        QCOMPARE(restored->webId, _webId);
        QCOMPARE(restored->authData.accessToken(), tokenBefore);
        QCOMPARE(sessionGetStatus(), 200);
        QCOMPARE(_browser.opened.size(), opened);
    }

    // A token with less than two minutes left is refreshed at the next use; the new one
    // works on the pod, and so does a refresh after another restart.
    void expiringTokenIsRefreshed()
    {
        for (int round = 0; round < 2; ++round) {
            const QString before = QString::fromStdString(storedTokens()["access_token"].get<std::string>());
            const auto expiresAt = waitForTask(AuthDataManager::loadAuthData())->expiresAt();
            agedOnce(expiresAt);
            const auto refreshed = waitForTask(AuthDataManager::loadAuthData());
            hallpass::setAuthClock({});
            QVERIFY(refreshed);
            QVERIFY(refreshed->accessToken() != before);
            QCOMPARE(QString::fromStdString(storedTokens()["access_token"].get<std::string>()),
                     refreshed->accessToken());
            rememberSecrets();
            QCOMPARE(sessionGetStatus(), 200);
            restart();
        }
    }

    // Logout revokes the refresh token at the provider and leaves nothing of the session
    // in the keyring.
    void logoutRevokesAndForgets()
    {
        QVERIFY(waitForTask(isUserLoggedIn()));
        const QString refreshToken = QString::fromStdString(storedTokens()["refresh_token"].get<std::string>());
        QVERIFY(!refreshToken.isEmpty());
        const auto manager = AuthDataManager::currentManager();
        QVERIFY(manager);
        const QString tokenEndpoint = manager->oidcManager()->discoveryText("token_endpoint");
        const QString clientId = manager->oidcManager()->clientId();
        const auto keys = manager->keyManager();

        QVERIFY(waitForTask(logoutPod()));
        expectNoSession();
        QCOMPARE(keyringEntries(), QString());
        QVERIFY(!waitForTask(isUserLoggedIn()));
        QVERIFY(!waitForTask(getWebId()));
        QCOMPARE(errorOf([] {
                     waitForTask(getTokensForResource(QStringLiteral("http://localhost/"), QStringLiteral("GET")));
                 }),
                 QStringLiteral("NotLoggedInException: Authentication data not available. Please login first."));

        const QString proof = waitForTask(DpopTokenGenerator::generateForTokenEndpoint(*keys, tokenEndpoint));
        const HttpResponse refused = testing::sendAndWait(
            "POST", tokenEndpoint, {{"Content-Type", "application/x-www-form-urlencoded"}, {"DPoP", proof.toLatin1()}},
            "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refreshToken)
                + "&client_id=" + QUrl::toPercentEncoding(clientId));
        QCOMPARE(refused.status, 400);
        QVERIFY2(refused.body.contains("invalid_grant"), refused.body.constData());
    }

    // The published identity: a client identifier document served on loopback, which lists
    // refresh_token among its grant types.
    void loginWithClientIdentifierDocument()
    {
        QFile document(QStringLiteral(TIDINGS_SOURCE_DIR "/data/client-id.jsonld.in"));
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QString clientId = QStringLiteral("http://localhost:%1/tidings.jsonld").arg(_clientIdServer.port());
        const QByteArray body = QString::fromUtf8(document.readAll())
                                    .replace(QStringLiteral("@TIDINGS_OIDC_CLIENT_ID@"), clientId)
                                    .replace(QStringLiteral("http://localhost:4400/redirect.html"), _redirectUri)
                                    .toUtf8();
        QVERIFY(platform::parseJson(body.toStdString())["grant_types"].dump().find("refresh_token")
                != std::string::npos);
        _clientIdServer.route("/tidings.jsonld", 200, body, "application/ld+json");

        const auto login = waitForTask(solidAuthenticate(base(), clientId, _redirectUris));
        QVERIFY2(login, qPrintable(_browser.failure));
        QCOMPARE(login->webId, _webId);
        const Json record = platform::parseJson(stored(AuthDataManager::authRecordKey)->toStdString());
        QCOMPARE(QString::fromStdString(record["oidc_client_id"].get<std::string>()), clientId);
        QVERIFY(!QString::fromStdString(storedTokens()["refresh_token"].get<std::string>()).isEmpty());
        rememberSecrets();
        QCOMPARE(sessionGetStatus(), 200);

        restart();
        const auto expiresAt = waitForTask(AuthDataManager::loadAuthData())->expiresAt();
        const QString before = QString::fromStdString(storedTokens()["access_token"].get<std::string>());
        agedOnce(expiresAt);
        const auto refreshed = waitForTask(AuthDataManager::loadAuthData());
        hallpass::setAuthClock({});
        QVERIFY(refreshed && refreshed->accessToken() != before);
        rememberSecrets();
        QVERIFY(waitForTask(logoutPod()));
        expectNoSession();
    }

    // A login that is cancelled or cannot even start leaves nothing stored.
    void failedLoginsLeaveNothing()
    {
        _browserActs = false;
        const qsizetype opened = _browser.opened.size();
        QTimer::singleShot(0, [&] {
            // Cancel once the browser was asked to open.
            auto *poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
                if (_browser.opened.size() > opened) {
                    cancelSolidAuthenticate();
                    poll->deleteLater();
                }
            });
            poll->start(20);
        });
        QCOMPARE(errorOf([&] { waitForTask(solidAuthenticateOrFail(base(), QString(), _redirectUris)); }),
                 QStringLiteral("SolidAuthTokenException: Login cancelled or failed."));
        expectNoSession(false);

        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::LocalHost, QUrl(_redirectUri).port()));
        QCOMPARE(errorOf([&] { waitForTask(solidAuthenticateOrFail(base(), QString(), _redirectUris)); }),
                 QStringLiteral(
                     "SolidAuthException: Tidings cannot receive the login's answer: port %1 of this computer "
                     "is in use by another program. Close that program, or set TIDINGS_REDIRECT_PORT to a free port.")
                     .arg(QUrl(_redirectUri).port()));
        expectNoSession(false);
        QVERIFY(!waitForTask(solidAuthenticate(base(), QString(), _redirectUris)));
        _browserActs = true;
    }

    // Last: no line of everything logged above holds a token, proof, key, code or password.
    void logsHoldNoSecrets()
    {
        QVERIFY(_secrets.size() > 10);
        QVERIFY(LogCapture::lines().size() > 10);
        for (const QString &secret : std::as_const(_secrets)) {
            QVERIFY(secret.size() >= 16);
            for (const QString &line : std::as_const(LogCapture::lines()))
                QVERIFY2(!line.contains(secret),
                         qPrintable(QStringLiteral("A log line holds a secret: ") + line.left(80)));
        }
    }
};

QTEST_GUILESS_MAIN(SolidLoginTest)
#include "solid_login_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Logging in from the real window (offscreen, the real QML) against a real Community Solid
// Server on loopback, with the real keyring; the test plays the person at the browser.
#include "ui_fixture.h"

#include "tidings/services/feed_list.h"
#include "tidings/services/news.h"
#include "tidings/services/pod_json.h"

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/auth_data_manager.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/session.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/login_browser.h"
#include "hallpass/src/auth/browser.h"
#include "hallpass/src/auth/token_store.h"
#include "platform/secure_store.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"
#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/widgets/solid_messenger.h"

#include <QGuiApplication>
#include <QTcpServer>
#include <QTest>

using namespace tidings;
using namespace tidings::testing;
using platform::waitForTask;

// Waits in a real event loop (the keyring answers only there), then checks as QtTest does.
#define WAIT_FOR(condition, ms) QVERIFY2(UiFixture::waitUntil([&] { return bool(condition); }, ms), #condition)
#define WAIT_COMPARE(actual, expected, ms)                                                                             \
    do {                                                                                                               \
        UiFixture::waitUntil([&] { return (actual) == (expected); }, ms);                                              \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)

namespace {

QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString message() { return trellis::SolidMessenger::instance().text(); }

} // namespace

class LoginUiTest : public QObject {
    Q_OBJECT
    cairn::testing::CssServer _css;
    cairn::testing::LoginBrowser _browser{QString(), QString(), QString()};
    std::unique_ptr<UiFixture> f;
    bool _browserActs = true;
    bool _shotsWanted = true;
    quint16 _redirectPort = 0;

    QString base() const { return _css.baseUrl(); }

    QString createAccount(const QString &name)
    {
        const auto pod = waitForTask(cairn::createCssAccount(name + QStringLiteral("@example.org"),
                                                             name + QStringLiteral("-password-1"), name, base()));
        return pod.value_or(QString()) + QStringLiteral("profile/card#me");
    }

    void useAccount(const QString &name, const QString &webId)
    {
        _browser.setAccount(name + QStringLiteral("@example.org"), name + QStringLiteral("-password-1"), webId);
    }

    // Clicks a field and types into it, as a person does (the checks run on each key).

    void clickWhenShown(const QString &name)
    {
        QVERIFY2(f->waitForItem(name, 20000), qPrintable(name));
        QTest::qWait(250); // a dialog that just opened is still growing into place
        // A message floating over the window may lie over the button: it is tapped away first.
        trellis::SolidMessenger::instance().hide();
        f->click(f->item(name));
    }

    void startWindow()
    {
        f = std::make_unique<UiFixture>();
        f->start();
    }

    // From the status bar to the login page, then Login with `server`.
    void logInFromStatusBar(const QString &server)
    {
        clickWhenShown(QStringLiteral("loginStatusItem"));
        QVERIFY(f->waitForItem(QStringLiteral("loginButton")));
        if (_shotsWanted) {
            _shotsWanted = false;
            const QSize size = f->window()->size();
            f->window()->resize(1200, 760);
            shot(QStringLiteral("login-wide"));
            f->window()->resize(420, 820);
            shot(QStringLiteral("login-narrow"));
            f->window()->resize(size);
        }
        QQuickItem *input = f->item(QStringLiteral("serverInput"));
        input->setProperty("text", server);
        clickWhenShown(QStringLiteral("loginButton"));
    }

    void expectHomeLoggedInWithKey()
    {
        QVERIFY2(f->waitForItem(QStringLiteral("home"), 120000),
                 qPrintable(message()
                            + (f->item(QStringLiteral("setupBusy")) && f->item(QStringLiteral("setupBusy"))->isVisible()
                                   ? QStringLiteral(" (busy)")
                                   : QString())));
        WAIT_COMPARE(text(f->item(QStringLiteral("loginStatus"))), QStringLiteral("Logged In"), 10000);
        WAIT_COMPARE(text(f->item(QStringLiteral("keyStatusText"))), QStringLiteral("Security Key Cached Locally"),
                     10000);
        QVERIFY(f->item(QStringLiteral("serverStatus"))->isVisible());
        QVERIFY(text(f->item(QStringLiteral("serverStatusText"))).startsWith(QStringLiteral("localhost/")));
    }

    // The README's pictures, when the screenshot script asks for them.
    void shot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TIDINGS_UI_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600); // tooltips and the caret settle
        f->window()->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Whether a named item is on screen now (popups hand their items to the overlay).
    bool shown(const QString &name) const
    {
        QQuickItem *i = f->item(name);
        return i && i->isVisible();
    }

    // The lists went to the pod: no change waits in any list's log, and each list is a file
    // in the app's data folder on the pod, stored encrypted, that decrypts with the cached
    // key into the list the app holds.
    void listsSynced()
    {
        const std::vector<SyncedListBase *> lists{&feedList(), &news().dismissedLinks(), &news().laterStories(),
                                                  &news().viewedStories()};
        const auto waiting = [&] {
            QString why;
            for (const SyncedListBase *list : lists)
                if (!list->pending().empty() || list->syncing() || list->lastSyncError())
                    why += list->fileName() + QStringLiteral(": ")
                           + list->lastSyncError().value_or(QStringLiteral("changes still waiting")) + QLatin1Char(' ');
            return why;
        };
        UiFixture::waitUntil([&] { return waiting().isEmpty(); }, 30000);
        QVERIFY2(waiting().isEmpty(), qPrintable(waiting()));
        for (const SyncedListBase *list : lists) {
            const QString name = list->fileName();
            const QString url = waitForTask(cairn::generateResourceUrlFromPath(cairn::PathType::relativeToData, name));
            QVERIFY2(url.endsWith(QStringLiteral("/tidings/data/") + name), qPrintable(url));
            const QByteArray stored = waitForTask(cairn::getResource(url));
            const std::optional<platform::Json> onPod = waitForTask(readPodJson(name));
            QVERIFY2(onPod && onPod->is_array(), qPrintable(name));
            QCOMPARE(int(onPod->size()), list->size());
            if (list == &feedList()) {
                // The fixture's feeds are in the file, and only in its decrypted text.
                const QByteArray feed = "/harbour.xml";
                QVERIFY(QByteArray::fromStdString(onPod->dump()).contains(feed));
                QVERIFY(!stored.contains(feed));
            }
        }
    }

    // The session's entries in the keyring: the record, the login's key pair and its tokens.
    static QStringList storedSessionEntries()
    {
        QStringList found;
        for (const QString &key : {cairn::AuthDataManager::authRecordKey, hallpass::OidcTokenStore::tokensKey,
                                   hallpass::OidcTokenStore::issuerKey, hallpass::OidcTokenStore::scopesKey,
                                   hallpass::OidcTokenStore::privateKeyKey, hallpass::OidcTokenStore::publicKeyKey})
            if (waitForTask(platform::SecureStore::contains(key)))
                found << key;
        return found;
    }

    static bool storedKey()
    {
        return waitForTask(platform::SecureStore::contains(cairn::KeyManager::securityKeyStoreKey()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            _css.start();
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        _redirectPort = freePort();
        qputenv("TIDINGS_REDIRECT_PORT", QByteArray::number(_redirectPort));
        qputenv("TIDINGS_POD_SERVER", base().toUtf8());
        qunsetenv("TIDINGS_OIDC_CLIENT_ID"); // the app registers itself at the test server
        cairn::installSessionHooks();
        hallpass::openBrowser() = [this](const QUrl &url) {
            if (_browserActs)
                _browser.login(url); // runs on while the window waits for the redirect
            else
                _browser.opened << url;
            return true;
        };
        waitForTask(cairn::silentLogout());
    }

    // Each case starts logged out, as a case that failed half-way may not have ended so.
    void init()
    {
        f.reset();
        waitForTask(cairn::silentLogout());
        trellis::SolidLoginStatusNotifier::instance().markLoggedOut();
        trellis::SecurityKeyNotifier::instance().reset();
        trellis::SolidMessenger::instance().hide();
    }

    void cleanupTestCase()
    {
        f.reset();
        waitForTask(cairn::silentLogout());
        _css.stop();
    }

    // First login on an empty pod: set-up, News with synced lists; a restart restores the
    // session without a browser; a second device asks for the existing key; logout keeps
    // the lists on the device.
    void firstLoginRestoreSecondDeviceLogout()
    {
        const QString webId = createAccount(QStringLiteral("alice"));
        useAccount(QStringLiteral("alice"), webId);
        startWindow();
        QCOMPARE(text(f->item(QStringLiteral("loginStatus"))), QStringLiteral("Not Logged In"));
        QVERIFY(!f->item(QStringLiteral("keyStatus"))->isVisible());

        logInFromStatusBar(base());
        QVERIFY2(f->waitForItem(QStringLiteral("setupScreen"), 30000), qPrintable(_browser.failure));
        WAIT_FOR(message().startsWith(QStringLiteral("The Pod is not initialised for the Tidings app.")), 5000);
        clickWhenShown(QStringLiteral("setupResources"));
        QVERIFY(f->waitForItem(QStringLiteral("resourceList")));
        QVERIFY(f->item(QStringLiteral("resourceList"))->property("count").toInt() > 3);
        QTest::keyClick(f->window(), Qt::Key_Escape);
        f->type(QStringLiteral("field_security_key"), QStringLiteral("first key"));
        f->type(QStringLiteral("field_retype_security_key"), QStringLiteral("first kex"));
        shot(QStringLiteral("setup"));
        clickWhenShown(QStringLiteral("setupSubmit"));
        WAIT_COMPARE(text(f->item(QStringLiteral("error_retype_security_key"))),
                     QStringLiteral("Security keys do not match"), 5000);
        f->type(QStringLiteral("field_retype_security_key"), QStringLiteral("first key"));
        clickWhenShown(QStringLiteral("setupSubmit"));
        expectHomeLoggedInWithKey();
        // The lists went to the pod: the feeds the fixture added have left the log.
        listsSynced();
        QVERIFY(!waitForTask(cairn::readPod(QStringLiteral("feeds.ttl"))).isEmpty());
        const int browserOpenings = _browser.opened.size();

        f->restart();
        expectHomeLoggedInWithKey();
        QCOMPARE(_browser.opened.size(), browserOpenings);

        // A second device: its own lists and keyring entries, the same account.
        f.reset();
        waitForTask(cairn::silentLogout());
        trellis::SolidLoginStatusNotifier::instance().markLoggedOut();
        trellis::SecurityKeyNotifier::instance().reset();
        startWindow();
        logInFromStatusBar(base());
        QVERIFY2(f->waitForItem(QStringLiteral("securityKeyPage"), 30000), qPrintable(_browser.failure));
        f->type(QStringLiteral("field_security_key"), QStringLiteral("not the key"));
        clickWhenShown(QStringLiteral("formSubmit"));
        WAIT_COMPARE(text(f->item(QStringLiteral("error_security_key"))), QStringLiteral("Incorrect Security Key"),
                     20000);
        shot(QStringLiteral("key-prompt"));
        QVERIFY(!cairn::KeyManager::isMasterKeyCached());
        QVERIFY(!storedKey());
        f->type(QStringLiteral("field_security_key"), QStringLiteral("first key"));
        clickWhenShown(QStringLiteral("formSubmit"));
        expectHomeLoggedInWithKey();
        WAIT_FOR(feedList().items().size() >= 3, 30000); // the pod's feeds came in

        const size_t feeds = feedList().items().size();
        clickWhenShown(QStringLiteral("loginStatusItem"));
        QVERIFY(f->waitForItem(QStringLiteral("logoutQuestion")));
        WAIT_COMPARE(text(f->item(QStringLiteral("logoutQuestion"))), QStringLiteral("Logout alice from localhost?"),
                     5000);
        clickWhenShown(QStringLiteral("logoutOk"));
        QVERIFY(f->waitForItem(QStringLiteral("loginButton"), 20000));
        QVERIFY(!waitForTask(cairn::isUserLoggedIn()));
        QVERIFY(!waitForTask(cairn::getWebId()));
        QVERIFY(!cairn::KeyManager::isMasterKeyCached());
        QVERIFY(!storedKey());
        QCOMPARE(feedList().items().size(), feeds);
        QVERIFY(!trellis::SolidLoginStatusNotifier::instance().isLoggedIn());
    }

    // Register from the login page, log in with the new account, then the key manager:
    // change the key, show the key file, clear the cached key.
    void registerThenManageTheKey()
    {
        startWindow();
        clickWhenShown(QStringLiteral("loginStatusItem"));
        clickWhenShown(QStringLiteral("registerButton"));
        f->type(QStringLiteral("field_account_email"), QStringLiteral("bob@example.org"));
        f->type(QStringLiteral("field_new_password"), QStringLiteral("bob-password-1"));
        f->type(QStringLiteral("field_new_password_repeat"), QStringLiteral("bob-password-1"));
        f->type(QStringLiteral("field_pod_name"), QStringLiteral("bob"));
        clickWhenShown(QStringLiteral("formSubmit"));
        WAIT_FOR(message().startsWith(QStringLiteral("Account and Pod created successfully!\nPod URL: ")), 20000);
        const QString podUrl = message().section(QStringLiteral("Pod URL: "), 1);
        WAIT_FOR(!shown(QStringLiteral("accountCard")), 5000);

        // The same email again: the dialog stays for another address.
        clickWhenShown(QStringLiteral("registerButton"));
        f->type(QStringLiteral("field_account_email"), QStringLiteral("bob@example.org"));
        f->type(QStringLiteral("field_new_password"), QStringLiteral("bob-password-2"));
        f->type(QStringLiteral("field_new_password_repeat"), QStringLiteral("bob-password-2"));
        f->type(QStringLiteral("field_pod_name"), QStringLiteral("bob2"));
        clickWhenShown(QStringLiteral("formSubmit"));
        WAIT_COMPARE(message(), QStringLiteral("An account with that email already exists on this server."), 20000);
        QVERIFY(shown(QStringLiteral("accountCard")));
        clickWhenShown(QStringLiteral("formCancel"));
        WAIT_FOR(!shown(QStringLiteral("accountCard")), 5000);
        QTest::qWait(400); // the dialog's veil fades out

        useAccount(QStringLiteral("bob"), podUrl + QStringLiteral("profile/card#me"));
        f->item(QStringLiteral("serverInput"))->setProperty("text", base());
        clickWhenShown(QStringLiteral("loginButton"));
        QVERIFY2(f->waitForItem(QStringLiteral("setupScreen"), 30000), qPrintable(_browser.failure + message()));
        f->type(QStringLiteral("field_security_key"), QStringLiteral("old key"));
        f->type(QStringLiteral("field_retype_security_key"), QStringLiteral("old key"));
        clickWhenShown(QStringLiteral("setupSubmit"));
        expectHomeLoggedInWithKey();
        listsSynced();

        clickWhenShown(QStringLiteral("keyStatus"));
        QVERIFY(f->waitForItem(QStringLiteral("keyChange")));
        shot(QStringLiteral("key-manager"));
        clickWhenShown(QStringLiteral("keyChange"));
        f->type(QStringLiteral("field_current_security_key"), QStringLiteral("old key"));
        f->type(QStringLiteral("field_new_security_key"), QStringLiteral("old key"));
        WAIT_COMPARE(text(f->item(QStringLiteral("error_new_security_key"))),
                     QStringLiteral("New security key is identical to current security key."), 5000);
        QVERIFY(!f->item(QStringLiteral("formSubmit"))->property("enabled").toBool());
        f->type(QStringLiteral("field_new_security_key"), QStringLiteral("new key"));
        f->type(QStringLiteral("field_new_security_key_repeat"), QStringLiteral("new key"));
        clickWhenShown(QStringLiteral("formSubmit"));
        WAIT_COMPARE(message(), QStringLiteral("Successfully changed the security key!"), 30000);
        WAIT_FOR(!shown(QStringLiteral("keyManagerClose")), 5000);

        // Every list file reads under the new key alone; the old one no longer opens the pod.
        waitForTask(cairn::KeyManager::clear());
        QVERIFY_THROWS_EXCEPTION(cairn::SecurityKeyVerificationException,
                                 waitForTask(cairn::KeyManager::setSecurityKey(QStringLiteral("old key"))));
        waitForTask(cairn::KeyManager::setSecurityKey(QStringLiteral("new key")));
        for (const char *file : {"feeds.ttl", "later.ttl", "viewed.ttl", "dismissed.ttl"})
            QVERIFY2(!waitForTask(cairn::readPod(QString::fromLatin1(file))).isEmpty(), file);

        clickWhenShown(QStringLiteral("keyStatus"));
        clickWhenShown(QStringLiteral("keyShow"));
        WAIT_FOR(f->items(QStringLiteral("keyFileRow")).size() >= 3, 5000);
        QTest::keyClick(f->window(), Qt::Key_Escape);
        QTest::keyClick(f->window(), Qt::Key_Escape);

        clickWhenShown(QStringLiteral("keyStatus"));
        clickWhenShown(QStringLiteral("keyClear"));
        clickWhenShown(QStringLiteral("clearKeyConfirm"));
        WAIT_COMPARE(text(f->item(QStringLiteral("keyStatusText"))), QStringLiteral("Security Key Not Cached"), 10000);
        QVERIFY(!cairn::KeyManager::isMasterKeyCached());
        QVERIFY(!storedKey());
        QVERIFY(waitForTask(cairn::isUserLoggedIn())); // only the key went
        waitForTask(cairn::silentLogout());
    }

    // What a person meets when the login cannot work: a message in words, never a hang,
    // and the app goes on without a login.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unreachable server") << QStringLiteral("unreachable")
                                            << QStringLiteral(" is not responding — the server may be down, or "
                                                              "blocked by a firewall.");
        QTest::newRow("not a Solid server") << QStringLiteral("notSolid")
                                            << QStringLiteral(" is reachable, so the connection is fine. The sign-in "
                                                              "did not complete");
        QTest::newRow("browser tab closed, login cancelled") << QStringLiteral("cancel") << QString();
        QTest::newRow("redirect port taken")
            << QStringLiteral("portTaken") << QStringLiteral("is in use by another program");
    }

    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        platform::testing::TestHttpServer notSolid; // answers 404 to everything
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 closedPort = closed.serverPort();
        closed.close();
        QTcpServer squatter;
        QString server = base();
        if (kind == u"unreachable")
            server = QStringLiteral("http://localhost:%1/").arg(closedPort);
        else if (kind == u"notSolid")
            server = QStringLiteral("http://localhost:%1/").arg(notSolid.url().port());
        else if (kind == u"portTaken") {
            // A port of its own, taken by "another program" before the login starts.
            QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
            qputenv("TIDINGS_REDIRECT_PORT", QByteArray::number(squatter.serverPort()));
        }
        _browserActs = kind != u"cancel";
        trellis::SolidMessenger::instance().hide();

        startWindow();
        logInFromStatusBar(server);
        if (kind == u"cancel") {
            WAIT_FOR(!_browser.opened.isEmpty(), 20000);
            // Before the cancel the login holds a key pair in the keyring, waiting for the code.
            WAIT_FOR(!storedSessionEntries().isEmpty(), 10000);
            clickWhenShown(QStringLiteral("busyCancel"));
            // The listener closed with the click: its port can be bound again at once.
            QVERIFY(QTcpServer().listen(QHostAddress::LocalHost, _redirectPort));
            // Once the login has wound up nothing of it is left: no record, key pair or tokens.
            WAIT_FOR(storedSessionEntries().isEmpty(), 10000);
            QVERIFY(!waitForTask(cairn::isUserLoggedIn()));
            QVERIFY(!waitForTask(cairn::getWebId()));
            QTest::qWait(300);
            QVERIFY(!trellis::SolidMessenger::instance().shown());
            _browser.opened.clear();
        } else {
            WAIT_FOR(
                message().startsWith(QStringLiteral("Unable to authenticate with ") + server + QStringLiteral(".")),
                40000);
            QVERIFY2(message().contains(expected), qPrintable(message()));
        }
        QVERIFY(!shown(QStringLiteral("busyCancel")));
        _browserActs = true;
        // Still usable without a login: the close button leads to the news.
        clickWhenShown(QStringLiteral("closeLogin"));
        QVERIFY(f->waitForItem(QStringLiteral("home"), 10000));
        QCOMPARE(text(f->item(QStringLiteral("loginStatus"))), QStringLiteral("Not Logged In"));
        f.reset();
        qputenv("TIDINGS_REDIRECT_PORT", QByteArray::number(_redirectPort));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tidings"));
    LoginUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "login_ui_test.moc"

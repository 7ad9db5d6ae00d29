// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a login from the window takes once the browser hands the code back, against a
// real Community Solid Server on loopback with the real keyring, and how long a start with
// a stored session takes: each up to the News screen with the lists synced with the pod.
// Prints "name milliseconds" lines, one per run; bench/ui/run_login.sh takes the medians.
#include "ui_fixture.h"

#include "tidings/services/feed_list.h"
#include "tidings/services/news.h"
#include "tidings/services/pod_json.h"

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/utils/session.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/login_browser.h"
#include "hallpass/src/auth/browser.h"
#include "platform/wait.h"
#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/widgets/solid_messenger.h"

#include <QGuiApplication>
#include <QTcpServer>
#include <QTest>
#include <chrono>
#include <cstdio>

using namespace tidings;
using namespace tidings::testing;
using platform::waitForTask;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The News screen is up and every list has been through a sync with the pod: nothing waits
// in a change log, no sync runs, and the feed list holds `marker` when one is given (a feed
// that only the pod's copy names).
bool newsWithSyncedLists(UiFixture &f, const QString &marker)
{
    if (!f.item(QStringLiteral("home")) || !f.item(QStringLiteral("home"))->isVisible())
        return false;
    if (!marker.isEmpty() && !feedList().containsKey(marker))
        return false;
    for (const SyncedListBase *list : std::initializer_list<const SyncedListBase *>{
             &feedList(), &news().dismissedLinks(), &news().laterStories(), &news().viewedStories()})
        if (!list->pending().empty() || list->syncing() || list->lastSyncError())
            return false;
    return true;
}

} // namespace

class LoginBench : public QObject {
    Q_OBJECT
    cairn::testing::CssServer _css;
    cairn::testing::LoginBrowser _browser{QString(), QString(), QString()};
    std::unique_ptr<UiFixture> f;
    int _runs = 5;

    void report(const char *name, double ms)
    {
        std::printf("%s %.0f\n", name, ms);
        std::fflush(stdout);
    }

    void useNewAccount(const QString &name)
    {
        const auto pod = waitForTask(cairn::createCssAccount(
            name + QStringLiteral("@example.org"), name + QStringLiteral("-password-1"), name, _css.baseUrl()));
        QVERIFY(pod);
        _browser.setAccount(name + QStringLiteral("@example.org"), name + QStringLiteral("-password-1"),
                            *pod + QStringLiteral("profile/card#me"));
    }

    void click(const QString &name)
    {
        QVERIFY2(f->waitForItem(name, 60000), qPrintable(name));
        trellis::SolidMessenger::instance().hide();
        f->click(f->item(name));
    }

    // A new local store, logged out (keeping the stored security key or not), with the
    // window on the News screen.
    void newDevice(bool keepKey)
    {
        f.reset();
        waitForTask(cairn::silentLogout(keepKey));
        trellis::SolidLoginStatusNotifier::instance().markLoggedOut();
        trellis::SecurityKeyNotifier::instance().reset();
        f = std::make_unique<UiFixture>();
        f->start();
    }

    void logIn()
    {
        click(QStringLiteral("loginStatusItem"));
        QVERIFY(f->waitForItem(QStringLiteral("loginButton")));
        f->item(QStringLiteral("serverInput"))->setProperty("text", _css.baseUrl());
        _browser.redirectSentAt = {};
        click(QStringLiteral("loginButton"));
    }

    // A feed in the pod's copy of the list only, so that the window shows it once it synced.
    QString putMarkerOnPod(int run)
    {
        const QString marker = QStringLiteral("https://example.org/marker-%1.xml").arg(run);
        std::optional<platform::Json> feeds = waitForTask(readPodJson(QStringLiteral("feeds.ttl")));
        if (!feeds || !feeds->is_array() || feeds->empty())
            return {};
        platform::Json entry = feeds->front();
        entry["url"] = platform::toStd(marker);
        feeds->push_back(entry);
        waitForTask(writePodJson(QStringLiteral("feeds.ttl"), *feeds));
        return marker;
    }

private Q_SLOTS:
    void initTestCase()
    {
        _runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 5;
        try {
            _css.start();
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        qputenv("TIDINGS_REDIRECT_PORT", QByteArray::number(probe.serverPort()));
        probe.close();
        qputenv("TIDINGS_POD_SERVER", _css.baseUrl().toUtf8());
        qunsetenv("TIDINGS_OIDC_CLIENT_ID");
        cairn::installSessionHooks();
        hallpass::openBrowser() = [this](const QUrl &url) {
            _browser.login(url);
            return true;
        };
        waitForTask(cairn::silentLogout());
    }

    void cleanupTestCase()
    {
        f.reset();
        waitForTask(cairn::silentLogout());
        _css.stop();
    }

    void logins()
    {
        for (int run = 1; run <= _runs; ++run) {
            // A first login on an empty pod: the app's part up to the set-up screen, then from
            // the person's submit to the News screen with the lists on the pod.
            useNewAccount(QStringLiteral("bench%1").arg(run));
            newDevice(false);
            logIn();
            QVERIFY2(f->waitForItem(QStringLiteral("setupScreen"), 60000), qPrintable(_browser.failure));
            QVERIFY(_browser.redirectSentAt != Clock::time_point{});
            report("first_login_redirect_to_setup_screen", msSince(_browser.redirectSentAt));
            f->type(QStringLiteral("field_security_key"), QStringLiteral("bench key"));
            f->type(QStringLiteral("field_retype_security_key"), QStringLiteral("bench key"));
            QVERIFY(f->waitForItem(QStringLiteral("setupSubmit")));
            const Clock::time_point submitted = Clock::now();
            f->click(f->item(QStringLiteral("setupSubmit")));
            QVERIFY(UiFixture::waitUntil([&] { return newsWithSyncedLists(*f, {}); }, 120000));
            report("first_login_setup_submit_to_synced_news", msSince(submitted));

            // The same account from a new device whose keyring holds the key: a browser login
            // straight to the News screen, taking the lists the pod holds.
            QString marker = putMarkerOnPod(run);
            QVERIFY(!marker.isEmpty());
            newDevice(true);
            logIn();
            QVERIFY(UiFixture::waitUntil([&] { return newsWithSyncedLists(*f, marker); }, 120000));
            QVERIFY(_browser.redirectSentAt != Clock::time_point{});
            report("login_redirect_to_synced_news", msSince(_browser.redirectSentAt));

            // A start with the stored session: no browser, straight to the lists.
            marker = putMarkerOnPod(run + 1000);
            const Clock::time_point restart = Clock::now();
            f->restart();
            QVERIFY(UiFixture::waitUntil([&] { return newsWithSyncedLists(*f, marker); }, 120000));
            report("restored_session_start_to_synced_news", msSince(restart));
        }
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tidings"));
    LoginBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "login_bench.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/cli/pod_cli.h"
#include "tidings/services/pod_json.h"
#include "tidings/services/synced_list.h"
#include "tidings/models/feed.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/testing/log_capture.h"
#include "platform/wait.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <mutex>

using namespace tidings;
using cairn::testing::podRequest;
using cairn::testing::TestPodSession;
using platform::Json;
using platform::waitForTask;
using platform::testing::LogCapture;

namespace {

// One device's feed list: its own keys in the preference store, the pod's feeds.ttl.
std::unique_ptr<SyncedList<Feed>> deviceFeeds(const QString &device)
{
    return std::make_unique<SyncedList<Feed>>(
        QStringLiteral("feeds.ttl"), [](const Json &j) { return Feed::fromJson(j); }, device + QStringLiteral("_feeds"),
        [](const Feed &f) { return f.url(); }, [](const Feed &f) { return f.toJson(); });
}

QStringList urls(const SyncedList<Feed> &list)
{
    QStringList result;
    for (const Feed &f : list.items())
        result << f.url();
    return result;
}

Feed feed(const char *name)
{
    return Feed(QStringLiteral("https://example.org/%1.xml").arg(QLatin1String(name)), QString::fromLatin1(name));
}

} // namespace

// The person at the terminal, answering from a script.
struct ScriptedPrompt : PodPrompt {
    QStringList answers;
    QStringList said;
    QStringList warned;
    std::optional<QString> askSecret(const QString &) override
    {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    void say(const QString &line) override { said << line; }
    void warn(const QString &line) override { warned << line; }
};

// The synced lists against a real Community Solid Server: two devices of one account
// converge, changes made without a session or while the server is down wait in the log
// across restarts, and the pod's copy is only ever replaced by what the app can read.
class PodSyncTest : public QObject {
    Q_OBJECT
    QTemporaryDir _home;
    cairn::testing::CssServer _css;
    std::shared_ptr<TestPodSession> _alice;
    const QString _securityKey = QStringLiteral("a key only alice knows");
    QStringList _proofs;

    void sync(SyncedListBase &list) { waitForTask(list.sync()); }
    QByteArray rawPodFile(const QString &name)
    {
        return podRequest(*_alice, "GET", _alice->podUrl() + QStringLiteral("tidings/data/") + name).body;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // Every log line of the run, whatever its category or level, to look for secrets in.
        LogCapture::install(false);
        qputenv("XDG_DATA_HOME", _home.path().toUtf8());
        platform::SecureStore::setService(QStringLiteral("tidings-test-")
                                          + QUuid::createUuid().toString(QUuid::WithoutBraces));
        cairn::setAppDirName(QStringLiteral("tidings"));
        try {
            _css.start();
            _alice = TestPodSession::create(_css, QStringLiteral("alice"));
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        _alice->install();
        // Keep every proof the session makes, to look for in the log at the end.
        auto tokens = cairn::sessionHooks().getTokensForResource;
        cairn::sessionHooks().getTokensForResource =
            [this, tokens](QString url, QString method) -> QCoro::Task<cairn::PodCredentials> {
            const cairn::PodCredentials credentials = co_await tokens(url, method);
            _proofs << credentials.dPopToken;
            co_return credentials;
        };
        const cairn::StructureTest test = waitForTask(cairn::initialStructureTest());
        waitForTask(cairn::initPod(_securityKey, test.folders, test.files));
    }

    void cleanupTestCase()
    {
        // No token, proof or key in any line written during the whole run.
        QStringList secrets{_securityKey};
        if (_alice)
            secrets << _alice->accessToken();
        for (const QString &proof : _proofs)
            secrets << proof.section(QLatin1Char('.'), 2); // the signature is unique to the proof
        for (const QString &line : LogCapture::lines())
            for (const QString &secret : secrets)
                QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("a secret in the log: ") + line.left(80)));
        QVERIFY(LogCapture::lines().size() > 20); // the check saw the run
        LogCapture::uninstall();
        waitForTask(cairn::KeyManager::clear());
        _css.stop();
    }

    void documentWrapper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json"); // empty: no document; starts with "!": the error
        const QString prefix = QStringLiteral("@prefix tidings: <https://tidings.larkwell.org/ont/> .\n\n");
        QTest::newRow("as written") << prefix
                                           + QStringLiteral(
                                               "tidings:later a tidings:Data ;\n  tidings:data \"\"\"[]\"\"\" .\n")
                                    << QStringLiteral("[]");
        QTest::newRow("line breaks before the quotes")
            << prefix + QStringLiteral("tidings:x a tidings:Data ;\n  tidings:data\n\n   \"\"\"[1,\n2]\"\"\" .\n")
            << QStringLiteral("[1,2]");
        QTest::newRow("only white space") << QStringLiteral(" \n\t ") << QString();
        QTest::newRow("other Turtle") << QStringLiteral("<a> <b> \"c\" .")
                                      << QStringLiteral("!FormatError: Not a Tidings file.");
        QTest::newRow("a number beyond a double")
            << prefix + QStringLiteral("tidings:x a tidings:Data ;\n  tidings:data \"\"\"[1e999]\"\"\" .\n")
            << QStringLiteral("!FormatError: [json.exception.out_of_range.406] number overflow parsing '1e999'");
        // Read whole, a sync crashed comparing it with what it would write.
        const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
        QTest::newRow("a feed record nesting too deep")
            << prefix
                   + QStringLiteral(
                       "tidings:x a tidings:Data ;\n  tidings:data \"\"\"[{\"url\":\"u\",\"title\":\"t\",\"x\":")
                   + deep + QStringLiteral("}]\"\"\" .\n")
            << QStringLiteral("!FormatError: JSON text nests deeper than 512 levels.");
    }
    void documentWrapper()
    {
        QFETCH(QString, text);
        QFETCH(QString, json);
        QString got;
        try {
            const auto value = jsonFromTurtle(text);
            got = value ? platform::compactJson(*value) : QString();
        } catch (const platform::Error &e) {
            got = QLatin1Char('!') + e.toString();
        }
        QCOMPARE(got, json);
    }

    void documentRoundTrip()
    {
        QCOMPARE(jsonTurtle(QStringLiteral("later.ttl"), Json::array()),
                 QStringLiteral("@prefix tidings: <https://tidings.larkwell.org/ont/> .\n\n"
                                "tidings:later a tidings:Data ;\n  tidings:data \"\"\"[]\"\"\" .\n"));
        Json item = Json::object();
        item["title"] = "a \"quoted\" \\ back\nslash \"\"\" ünï 水 😀";
        item["url"] = "x";
        const Json value = Json::array({item, "plain"});
        QCOMPARE(jsonFromTurtle(jsonTurtle(QStringLiteral("feeds.ttl"), value)), std::optional<Json>(value));
    }

    void twoDevicesConverge()
    {
        auto a = deviceFeeds(QStringLiteral("a"));
        auto b = deviceFeeds(QStringLiteral("b"));
        waitForTask(a->add(feed("one")));
        waitForTask(a->add(feed("two")));
        sync(*a);
        QVERIFY(a->pending().empty());
        QCOMPARE(a->lastSyncError(), std::nullopt);
        sync(*b);
        QCOMPARE(urls(*b), urls(*a));

        // B's own change is applied on top of the pod's list, then A takes it up.
        waitForTask(b->removeKey(feed("one").url()));
        waitForTask(b->add(feed("three"), 0));
        sync(*b);
        sync(*a);
        QCOMPARE(urls(*a), (QStringList{feed("three").url(), feed("two").url()}));
        QCOMPARE(urls(*b), urls(*a));

        // What the pod holds is the encrypted form, and it reads back to the exact text.
        const QByteArray raw = rawPodFile(QStringLiteral("feeds.ttl"));
        QVERIFY(!raw.contains("example.org"));
        const QString url = _alice->podUrl() + QStringLiteral("tidings/data/feeds.ttl");
        QVERIFY(cairn::readEncryptedFile(url, QString::fromUtf8(raw)).has_value());
        QCOMPARE(waitForTask(cairn::readPod(QStringLiteral("feeds.ttl"))),
                 jsonTurtle(QStringLiteral("feeds.ttl"), a->encode(a->items())));
    }

    // Changes made without a session, then while the server is down, stay in the log
    // across restarts and reach the pod at the first sync that can.
    void offlineChangesAreReplayed()
    {
        cairn::testing::TestPodSession::uninstall();
        auto a = deviceFeeds(QStringLiteral("a"));
        waitForTask(a->load());
        waitForTask(a->add(feed("offline")));
        sync(*a);
        QCOMPARE(a->pending().size(), size_t(1));

        platform::PreferenceStore::reopen(); // a restart
        a = deviceFeeds(QStringLiteral("a"));
        waitForTask(a->load());
        QCOMPARE(a->pending().size(), size_t(1));

        _alice->install();
        _css.stopKeepingData();
        waitForTask(a->add(feed("server-down")));
        sync(*a);
        QCOMPARE(a->pending().size(), size_t(2));
        QVERIFY(a->lastSyncError().has_value());

        platform::PreferenceStore::reopen();
        a = deviceFeeds(QStringLiteral("a"));
        waitForTask(a->load());
        QCOMPARE(a->pending().size(), size_t(2));
        _css.start();
        sync(*a);
        QCOMPARE(a->lastSyncError(), std::nullopt);
        QVERIFY(a->pending().empty());
        auto b = deviceFeeds(QStringLiteral("b"));
        waitForTask(b->load());
        sync(*b);
        QCOMPARE(urls(*b), (QStringList{feed("three").url(), feed("two").url(), feed("offline").url(),
                                        feed("server-down").url()}));
    }

    // A pod file the app cannot read is never replaced by a sync: the local list and its
    // log stay, and the failure is reported.
    void unreadablePodFileIsKept_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("encrypted under another key") << QStringLiteral("other key");
        QTest::newRow("not a Tidings file") << QStringLiteral("<a> <b> \"c\" .");
        QTest::newRow("not Turtle at all") << QStringLiteral("{]");
    }
    void unreadablePodFileIsKept()
    {
        QFETCH(QString, content);
        const QString url = _alice->podUrl() + QStringLiteral("tidings/data/feeds.ttl");
        const QByteArray foreign =
            content == QStringLiteral("other key")
                ? cairn::getEncTTLStrWithRandomIV(QStringLiteral("[{\"url\":\"x\",\"title\":\"y\"}]"), url,
                                                  cairn::genRandIndividualKey())
                      .toUtf8()
                : content.toUtf8();
        QVERIFY(podRequest(*_alice, "PUT", url, foreign).status < 300);
        auto a = deviceFeeds(QStringLiteral("a"));
        waitForTask(a->load());
        const QStringList before = urls(*a);
        const Feed kept = feed(QTest::currentDataTag());
        waitForTask(a->add(kept));
        sync(*a);
        QVERIFY(a->lastSyncError().has_value());
        QCOMPARE(a->pending().size(), size_t(1));
        QCOMPARE(urls(*a), before + QStringList{kept.url()});
        QCOMPARE(rawPodFile(QStringLiteral("feeds.ttl")), foreign);
        // Cleared again for the next row: the sync writes the whole local list.
        QVERIFY(podRequest(*_alice, "DELETE", url).status < 300);
        sync(*a);
        QVERIFY(a->pending().empty());
    }

    // Every file the app writes in its data folder is in the encrypted format.
    void everyDataFileIsEncrypted()
    {
        auto later = std::make_unique<SyncedList<Feed>>(
            QStringLiteral("later.ttl"), [](const Json &j) { return Feed::fromJson(j); }, QStringLiteral("a_later"),
            [](const Feed &f) { return f.url(); }, [](const Feed &f) { return f.toJson(); });
        waitForTask(later->add(feed("read-later")));
        sync(*later);
        const QString folder = _alice->podUrl() + QStringLiteral("tidings/data/");
        const cairn::ContainerListing listing = waitForTask(cairn::getResourcesInContainer(folder));
        int checked = 0;
        for (const QString &name : listing.files) {
            if (name.endsWith(QStringLiteral(".acl")))
                continue;
            QVERIFY2(cairn::readEncryptedFile(folder + name, QString::fromUtf8(rawPodFile(name))).has_value(),
                     qPrintable(name));
            ++checked;
        }
        QVERIFY(checked >= 2);
    }

    // On a set-up pod with no key known on the device, a wrong key is refused in its own
    // sentence and not kept; the right one is.
    void podCheckAsksForTheKey()
    {
        waitForTask(cairn::KeyManager::clear());
        ScriptedPrompt prompt;
        prompt.answers = {QStringLiteral("not the key")};
        QVERIFY(!waitForTask(runPodCheck(prompt, false)));
        QCOMPARE(prompt.warned, QStringList{QStringLiteral("Unable to verify the security key!")});
        QVERIFY(!waitForTask(cairn::KeyManager::hasSecurityKey()));

        prompt.warned.clear();
        prompt.answers = {_securityKey};
        QVERIFY(waitForTask(runPodCheck(prompt, false)));
        QVERIFY(prompt.warned.isEmpty());
        QVERIFY(prompt.said.contains(QStringLiteral("Security key saved")));
        QVERIFY(waitForTask(cairn::KeyManager::hasSecurityKey()));
    }
};

QTEST_GUILESS_MAIN(PodSyncTest)
#include "pod_sync_test.moc"

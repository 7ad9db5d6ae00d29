// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/profile/profile_cache.h"
#include "cairn/src/solid/profile/profile_notifier.h"
#include "cairn/src/solid/profile/profile_service.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/session.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace cairn;
using cairn::testing::podRequest;
using cairn::testing::sendAndWait;
using cairn::testing::TestPodSession;
using platform::waitForTask;

// The profile on the device and on a real Community Solid Server: what one device saves
// another of the same account shows, and public or private decides who can read it.
class ProfileTest : public QObject {
    Q_OBJECT
    cairn::testing::CssServer _css;
    std::shared_ptr<TestPodSession> _alice;
    const QString _key = QStringLiteral("alice's key");
    // Each temporary directory stands for one device's data home. They are held until the test
    // object is destroyed, so earlier devices' directories stay in place.
    std::vector<std::unique_ptr<QTemporaryDir>> _devices;
    // The eight-byte PNG signature followed by 300 filler bytes is enough for byte-for-byte
    // comparison of the avatar.
    const QByteArray _png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07');

    SolidProfileNotifier &notifier() { return SolidProfileNotifier::instance(); }
    SolidProfileService &service() { return SolidProfileService::instance(); }
    QString profileUrl(const char *file) const
    {
        return _alice->podUrl() + QStringLiteral("tidings/profile/") + QLatin1String(file);
    }
    // No session is used, so this is what anyone without an account receives.
    int anonymousStatus(const QString &url) { return sendAndWait("GET", url).status; }

    // Another device: its own preference store, nothing in memory, the key entered again.
    void newDevice()
    {
        _devices.push_back(std::make_unique<QTemporaryDir>());
        // XDG_DATA_HOME must point at the new directory before reopen(), so the preference store
        // opens empty there.
        qputenv("XDG_DATA_HOME", _devices.back()->path().toUtf8());
        platform::PreferenceStore::reopen();
        service().clearCache();
        waitForTask(KeyManager::clear());
        // The same account on the new device: its keys are cleared, then the account is installed
        // and the key entered again.
        _alice->install();
        waitForTask(KeyManager::setSecurityKey(_key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        // The first device's data home is set before anything opens the preference store.
        _devices.push_back(std::make_unique<QTemporaryDir>());
        qputenv("XDG_DATA_HOME", _devices.back()->path().toUtf8());
        platform::SecureStore::setService(QStringLiteral("tidings-test-")
                                          + QUuid::createUuid().toString(QUuid::WithoutBraces));
        setAppDirName(QStringLiteral("tidings"));
        try {
            _css.start();
            // The account is created but not installed, so the first profile slots run logged out.
            _alice = TestPodSession::create(_css, QStringLiteral("alice"));
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
    }

    void cleanupTestCase()
    {
        waitForTask(KeyManager::clear());
        // Uninstalling leaves no session behind when the class ends.
        TestPodSession::uninstall();
        _css.stop();
    }

    void readingTheFiles_data()
    {
        QTest::addColumn<QString>("turtle");
        QTest::addColumn<QString>("name"); // "-" for none
        const QString prefixes = QStringLiteral("@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
                                                "@prefix vcard: <http://www.w3.org/2006/vcard/ns#> .\n");
        // A foaf:name wins over vcard:fn even on another subject, an empty name is passed over,
        // and text that is not Turtle gives no name, shown here as "-".
        QTest::newRow("foaf before vcard") << prefixes + "<#me> vcard:fn \"Card\" .\n<#x> foaf:name \"Foaf\" ."
                                           << "Foaf";
        QTest::newRow("vcard alone") << prefixes + "<#me> vcard:fn \"Card\" ."
                                     << "Card";
        QTest::newRow("empty skipped") << prefixes + "<#me> foaf:name \"\" ; vcard:fn \"Card\" ."
                                       << "Card";
        QTest::newRow("not Turtle") << "<#me> foaf:name"
                                    << "-";
        // Text made by the writer reads back to the same name, non-ASCII letters included.
        QTest::newRow("written by us") << displayNameTurtle(QStringLiteral("https://x.example/p/card#me"), "Ünï “q”")
                                       << "Ünï “q”";
    }
    void readingTheFiles()
    {
        QFETCH(QString, turtle);
        QFETCH(QString, name);
        QCOMPARE(extractDisplayName(turtle).value_or(QStringLiteral("-")), name);
        // An avatar written by avatarTurtle reads back to the same bytes, while a data URI with
        // bad base64 gives empty bytes.
        QCOMPARE(extractAvatarBytes(avatarTurtle(QStringLiteral("https://x.example/p/card#me"), _png)), _png);
        QCOMPARE(extractAvatarBytes(QStringLiteral("<#me> <http://www.w3.org/2006/vcard/ns#hasPhoto> "
                                                   "<data:image/png;base64,%%%> .")),
                 QByteArray());
    }

    // The profile document is the WebID without its fragment, whatever the fragment
    // and whatever the address holds before it.
    void profileDocumentOfAWebId_data()
    {
        QTest::addColumn<QString>("path"); // below the pod
        QTest::addColumn<QString>("inside");
        QTest::newRow("usual") << "profile/card#me"
                               << "PersonalProfileDocument";
        QTest::newRow("fragment only begins with me") << "profile/card#meta"
                                                      << "PersonalProfileDocument";
        // The escaped %23 is part of the document's name, so the whole note is fetched and not a
        // document called "a".
        QTest::newRow("escaped #me in the name") << "notes/a%23me.ttl#me"
                                                 << "a note of alice's";
    }
    void profileDocumentOfAWebId()
    {
        QFETCH(QString, path);
        QFETCH(QString, inside);
        // A session is needed to write the note; each row installs it and uninstalls it at the
        // end.
        _alice->install();
        const QString note = _alice->podUrl() + QStringLiteral("notes/a%23me.ttl");
        // The note is written once, and later rows find it with a 200 and skip the PUT.
        if (podRequest(*_alice, "GET", note).status != 200)
            QCOMPARE(podRequest(*_alice, "PUT", note, "<#it> <http://purl.org/dc/terms/title> \"a note of alice's\" .")
                         .status,
                     201);
        const QString document = waitForTask(fetchWebIdProfile(_alice->podUrl() + path));
        QVERIFY2(document.contains(inside), qPrintable(document.left(300)));
        TestPodSession::uninstall();
    }

    void loggedOutProfileStaysOnTheDevice()
    {
        // Logged out, the profile is saved on the device under the "local" key.
        TestPodSession::uninstall();
        waitForTask(service().loadProfile());
        waitForTask(service().saveDisplayName(QStringLiteral("On this computer")));
        QCOMPARE(SolidProfileCache::name(QStringLiteral("local")), QStringLiteral("On this computer"));
        // With the notifier emptied, the name shown next can only have come from the device's
        // copy.
        notifier().clear();
        waitForTask(service().loadProfile());
        QCOMPARE(notifier().displayNameText(), QStringLiteral("On this computer"));

        // Logging in shows the pod's profile (none yet) instead of the local one.
        _alice->install();
        const StructureTest test = waitForTask(initialStructureTest());
        waitForTask(initPod(_key, test.folders, test.files));
        waitForTask(service().loadProfile(true));
        QCOMPARE(service().owner(), _alice->webId());
        QVERIFY(!notifier().hasDisplayName());
        QVERIFY(service().folderReady());
    }

    void privateProfileOnTwoDevices()
    {
        // By default the profile files are stored encrypted and refuse anonymous reads.
        waitForTask(service().saveDisplayName(QStringLiteral("Alice Ü")));
        waitForTask(service().saveAvatar(_png));
        for (const char *file : {"display-name.ttl", "avatar.ttl"}) {
            const QByteArray raw = podRequest(*_alice, "GET", profileUrl(file)).body;
            QVERIFY2(readEncryptedFile(profileUrl(file), QString::fromUtf8(raw)), file);
            QVERIFY(anonymousStatus(profileUrl(file)) == 401);
        }

        // The second device shows the name and picture loaded from the pod.
        newDevice();
        QVERIFY(!notifier().hasDisplayName());
        waitForTask(service().loadProfile());
        QCOMPARE(notifier().displayNameText(), QStringLiteral("Alice Ü"));
        QCOMPARE(notifier().avatar(), _png);
        QVERIFY(!notifier().isPublic());
        // The second device keeps a copy for the next start.
        QCOMPARE(SolidProfileCache::name(_alice->webId()), QStringLiteral("Alice Ü"));
    }

    void publicAndBackToPrivate()
    {
        // This data file must exist so that the anonymous check of data/feeds.ttl below meets a
        // real file.
        waitForTask(writePod(QStringLiteral("feeds.ttl"), QStringLiteral("[]"), {.overwrite = true}));
        waitForTask(service().setPrivacy(SolidProfilePrivacy::isPublic));
        QVERIFY(notifier().isPublic());
        for (const char *file : {"display-name.ttl", "avatar.ttl"})
            QCOMPARE(anonymousStatus(profileUrl(file)), 200);
        // Once public, the display-name file is stored as plain text that anyone can read.
        QVERIFY(sendAndWait("GET", profileUrl("display-name.ttl")).body.contains("Alice"));
        // Nothing else: not the folder's listing, its access control, the lists or the keys.
        const QString app = _alice->podUrl() + QStringLiteral("tidings/");
        // profileUrl("") is the profile folder itself, whose listing must stay closed.
        for (const QString &other : QStringList{profileUrl(""), profileUrl(".acl"), app + "data/feeds.ttl",
                                                app + "data/", app + "encryption/enc-keys.ttl", app})
            QVERIFY2(anonymousStatus(other) == 401, qPrintable(other));

        // A device that has never stored a choice finds the profile public from the files.
        newDevice();
        waitForTask(service().loadProfile());
        QVERIFY(notifier().isPublic());
        QCOMPARE(notifier().displayNameText(), QStringLiteral("Alice Ü"));

        // Making the profile private again closes both files and stores them encrypted again.
        waitForTask(service().setPrivacy(SolidProfilePrivacy::isPrivate));
        for (const char *file : {"display-name.ttl", "avatar.ttl"}) {
            QCOMPARE(anonymousStatus(profileUrl(file)), 401);
            const QByteArray raw = podRequest(*_alice, "GET", profileUrl(file)).body;
            QVERIFY2(readEncryptedFile(profileUrl(file), QString::fromUtf8(raw)), file);
        }
        // A fresh device then sees the profile as private from the files and still loads the
        // picture.
        newDevice();
        waitForTask(service().loadProfile());
        QVERIFY(!notifier().isPublic());
        QCOMPARE(notifier().avatar(), _png);
    }

    void removingThePictureAndLoggingOut()
    {
        // Deleting the picture removes the pod file, so a GET gives 404, and also empties the
        // device's copy.
        waitForTask(service().deleteAvatar());
        QVERIFY(!notifier().hasAvatar());
        QCOMPARE(podRequest(*_alice, "GET", profileUrl("avatar.ttl")).status, 404);
        QVERIFY(SolidProfileCache::avatar(_alice->webId()).isEmpty());

        // Logging out forgets the profile with the keys.
        waitForTask(sessionEndHooks().clearKeys(false));
        QVERIFY(!notifier().hasDisplayName() && !service().folderReady() && service().owner().isEmpty());
        QVERIFY(!SolidProfileCache::name(_alice->webId()));
    }
};

QTEST_GUILESS_MAIN(ProfileTest)
#include "profile_test.moc"

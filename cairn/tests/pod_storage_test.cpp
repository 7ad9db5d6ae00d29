// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/pod_readiness.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/individual_key_manager.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/utils/key_files.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/key_rotation.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/turtle.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "cairn/tests/test_helpers.h"
#include "platform/crypto_rsa.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QTest>
#include <QUuid>

using namespace cairn;
using cairn::testing::podRequest;
using cairn::testing::TestPodSession;
using platform::HttpResponse;
using platform::SecureStore;
using platform::waitForTask;

// Pod set-up, encrypted files and the security key against a real Community Solid Server,
// with the secure store on the real keyring. The slots build on each other in order.
class PodStorageTest : public QObject {
    Q_OBJECT
    cairn::testing::CssServer _css;
    // This session is created in initTestCase. Slots that switch to another account call install()
    // on it again at their end, so the next slots act as this account.
    std::shared_ptr<TestPodSession> _alice;
    // initPod stores this key, and wrongKeyCachesNothing and newDevice-style checks must enter the
    // same key to read what was written.
    const QString _securityKey = QStringLiteral("correct horse battery staple");

    // podUrl() ends in a slash, because paths are appended to it without one.
    QString pod(const QString &path) const { return _alice->podUrl() + path; }

    // (method, url) of the requests that change the pod, in the order they were sent.
    std::vector<std::pair<QString, QString>> writes() const
    {
        // Only PUT and POST are kept, so GETs and DELETEs made along the way never count as
        // changes, and the sending order is preserved.
        std::vector<std::pair<QString, QString>> result;
        for (const auto &request : _alice->requests)
            if (request.first == QStringLiteral("PUT") || request.first == QStringLiteral("POST"))
                result.push_back(request);
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The secure store needs a keyring on the session bus; without one the whole class is
        // skipped instead of failing.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        // A fresh random service name per run keeps this run's stored keys apart from any other
        // run and from the user's own entries.
        SecureStore::setService(QStringLiteral("tidings-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        setAppDirName(QStringLiteral("tidings"));
        // A platform::Error from starting the server or creating the account is turned into a test
        // failure carrying its text.
        try {
            _css.start();
            _alice = TestPodSession::create(_css, QStringLiteral("alice"));
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        _alice->install();
    }

    void cleanupTestCase()
    {
        // clear() with no argument also removes the stored security key, as wrongKeyCachesNothing
        // checks, so nothing is left in the keyring.
        waitForTask(KeyManager::clear());
        _css.stop();
    }

    void emptyPodLacksEverything()
    {
        // On a pod with nothing set up, every default folder is reported missing as a URL with a
        // trailing slash, in generateDefaultFolders order.
        const StructureTest test = waitForTask(initialStructureTest());
        QVERIFY(!test.complete);
        QStringList folders;
        for (const QString &path : generateDefaultFolders())
            folders << pod(path + QLatin1Char('/'));
        QCOMPARE(test.folders, folders);
        QCOMPARE(test.folderNames, generateDefaultFolders());
        QCOMPARE(test.fileNames,
                 (QStringList{"public-key.ttl", "public-key.ttl.acl", "permissions-log.ttl", "permissions-log.ttl.acl",
                              ".acl", "enc-keys.ttl", "ind-keys.ttl", ".acl", ".acl"}));
        // Checking the first and last URLs pins the order of the missing files.
        QCOMPARE(test.files.first(), pod(QStringLiteral("tidings/sharing/public-key.ttl")));
        QCOMPARE(test.files.last(), pod(QStringLiteral("tidings/profile/.acl")));
    }

    // Exactly the folders, key files and access-control documents, in their order.
    void setUpCreatesTheLayoutInOrder()
    {
        const StructureTest before = waitForTask(initialStructureTest());
        // The request log is emptied so that writes() sees only what initPod sends.
        _alice->requests.clear();
        // initPod receives exactly the folders and files that the structure test found missing.
        waitForTask(initPod(_securityKey, before.folders, before.files));
        const QString app = pod(QStringLiteral("tidings/"));
        // The app folder is created by POST to the pod root and each subfolder by POST to the app
        // folder. The key files and access-control documents are sent by PUT, while the
        // permissions log is created by POST into logs/ before its own ".acl" is put.
        const std::vector<std::pair<QString, QString>> expected{
            {"POST", pod(QString())}, // the app's folder
            {"POST", app},
            {"POST", app},
            {"POST", app},
            {"POST", app},
            {"POST", app},
            {"POST", app},
            {"POST", app},
            {"PUT", app + "encryption/enc-keys.ttl"},
            {"PUT", app + "encryption/ind-keys.ttl"},
            {"PUT", app + "sharing/public-key.ttl"},
            {"PUT", app + "sharing/public-key.ttl.acl"},
            {"POST", app + "logs/"},
            {"PUT", app + "logs/permissions-log.ttl.acl"},
            {"PUT", app + "shared/.acl"},
            {"PUT", app + "notifications/.acl"},
            {"PUT", app + "profile/.acl"},
        };
        QCOMPARE(writes(), expected);
        const StructureTest after = waitForTask(initialStructureTest());
        // After set-up nothing is missing, and the key manager now holds a security key.
        QVERIFY(after.complete);
        QVERIFY(after.folders.isEmpty() && after.files.isEmpty());
        QVERIFY(waitForTask(KeyManager::hasSecurityKey()));

        // A folder's access control names the folder as default too; a file's does not.
        const ParsedTripleMap profileAcl =
            turtleToTripleMap(QString::fromUtf8(podRequest(*_alice, "GET", app + "profile/.acl").body));
        const QString read = QStringLiteral("#Read"); // relative subjects stay as written
        QVERIFY(profileAcl.contains(read));
        QVERIFY(profileAcl.find(read)->contains(ns::acl + QStringLiteral("default")));
        const ParsedTripleMap keyAcl =
            turtleToTripleMap(QString::fromUtf8(podRequest(*_alice, "GET", app + "sharing/public-key.ttl.acl").body));
        // The file's access control lacks the acl:default triple that the folder's has.
        QVERIFY(!keyAcl.find(QStringLiteral("#Read"))->contains(ns::acl + QStringLiteral("default")));
    }

    void encryptedWriteAndRead()
    {
        // Escaped quotes, non-ASCII letters, curly quotes, a CJK character, an emoji and a newline
        // check that the round trip is byte-exact.
        const QString text = QStringLiteral(
            "@prefix x: <https://example.org/> .\nx:a x:b \"\"\"[{\\\"t\\\":\"Ünï “q” 水 😀\\n\"}]\"\"\" .\n");
        const QString url = pod(QStringLiteral("tidings/data/feeds.ttl"));
        _alice->requests.clear();
        // The default path type places "feeds.ttl" at tidings/data/feeds.ttl, the URL checked
        // below.
        waitForTask(writePod(QStringLiteral("feeds.ttl"), text, {.overwrite = true}));
        // First write: a key recorded in ind-keys.ttl and the file's own access control.
        QVERIFY(waitForTask(KeyManager::getIndividualKey(url)).has_value());
        // The last change of a first write is the PUT of the file's ".acl".
        QCOMPARE(writes().back(), std::make_pair(QStringLiteral("PUT"), QString(url + QStringLiteral(".acl"))));

        // On the pod the file is in the encrypted format and holds no plain text.
        const HttpResponse raw = podRequest(*_alice, "GET", url);
        QCOMPARE(raw.status, 200);
        // readEncryptedFile succeeds only on the encrypted format, and the file records its own
        // pod-relative path.
        const auto file = readEncryptedFile(url, QString::fromUtf8(raw.body));
        QVERIFY(file.has_value());
        QCOMPARE(file->path, QStringLiteral("tidings/data/feeds.ttl"));
        // A piece of the plain text must not appear in the stored body.
        QVERIFY(!raw.body.contains("example.org"));
        // The comparison is made as UTF-8 bytes, so any change in a character fails.
        QCOMPARE(waitForTask(readPod(QStringLiteral("feeds.ttl"))).toUtf8(), text.toUtf8());

        // The second write keeps the key and the access control.
        const IndKeyMap keysBefore = *IndividualKeyManager::records();
        _alice->requests.clear();
        waitForTask(writePod(QStringLiteral("feeds.ttl"), QStringLiteral("second"), {.overwrite = true}));
        // An overwrite sends a single PUT: no new key record and no new access control.
        QCOMPARE(writes(), (std::vector<std::pair<QString, QString>>{{"PUT", url}}));
        QVERIFY(*IndividualKeyManager::records() == keysBefore);
        QCOMPARE(waitForTask(readPod(QStringLiteral("feeds.ttl"))), QStringLiteral("second"));
    }

    void writeAndReadRefusals_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pathType");
        QTest::addColumn<QString>("expected"); // %1 is the pod's address
        // This row depends on feeds.ttl having been written by encryptedWriteAndRead.
        QTest::newRow("exists without overwrite")
            << "write"
            << "feeds.ttl" << int(PathType::relativeToData)
            << "Exception: File \"feeds.ttl\" already exists and overwrite=false, writePod() aborted";
        // Protected paths are refused even when given relative to the pod.
        QTest::newRow("key file") << "write"
                                  << "tidings/encryption/ind-keys.ttl" << int(PathType::relativeToPod)
                                  << "Exception: Write to protected file is not allowed";
        QTest::newRow("folder access control") << "write"
                                               << "tidings/shared/.acl" << int(PathType::relativeToPod)
                                               << "Exception: Write to protected file is not allowed";
        // Encrypted files must carry the ".ttl" extension.
        QTest::newRow("encrypted needs .ttl")
            << "write"
            << "notes.txt" << int(PathType::relativeToData)
            << "Exception: Encrypted text file should be in turtle format, but the extension of provided filename "
               "\"notes.txt\" is not \".ttl\"";
        QTest::newRow("never written") << "read"
                                       << "later.ttl" << int(PathType::relativeToData)
                                       << "ResourceNotExistException: %1tidings/data/later.ttl does not exist";
    }
    void writeAndReadRefusals()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(int, pathType);
        QFETCH(QString, expected);
        _alice->requests.clear();
        // The expected strings take the form of the exception's type, then a colon and its
        // message.
        const QString error = errorOf([&] {
            if (operation == QStringLiteral("write"))
                waitForTask(writePod(path, QStringLiteral("x"), {.pathType = PathType(pathType)}));
            else
                waitForTask(readPod(path, PathType(pathType)));
        });
        // Only the rows with %1 get the pod URL filled in.
        QCOMPARE(error, expected.contains(QStringLiteral("%1")) ? expected.arg(_alice->podUrl()) : expected);
        // Every refusal happens before anything is sent that would change the pod.
        QVERIFY(writes().empty());
    }

    // Another account on the same server reaches nothing of the app's, except the public
    // key, which is published for sharing.
    void anotherAccountIsLockedOut()
    {
        // This second account is only created, not installed, so podRequest acts as it while the
        // library still acts as the main account.
        const auto bob = TestPodSession::create(_css, QStringLiteral("bob"));
        QStringList urls;
        for (const QString &path : generateDefaultFolders())
            urls << pod(path + QLatin1Char('/'));
        for (const auto &[folder, names] : generateDefaultFiles())
            for (const QString &name : names)
                urls << pod(folder + QLatin1Char('/') + name);
        // The data file and its ".acl" written earlier are checked as well.
        urls << pod(QStringLiteral("tidings/data/feeds.ttl")) << pod(QStringLiteral("tidings/data/feeds.ttl.acl"));
        for (const QString &url : urls) {
            const int status = podRequest(*bob, "GET", url).status;
            // Only the public key can be read. Either 401 or 403 counts as a refusal.
            if (url.endsWith(QStringLiteral("sharing/public-key.ttl")))
                QCOMPARE(status, 200);
            else
                QVERIFY2(status == 401 || status == 403, qPrintable(QStringLiteral("%1 gave %2").arg(url).arg(status)));
        }
        for (const QString &url :
             {pod(QStringLiteral("tidings/data/feeds.ttl")), pod(QStringLiteral("tidings/encryption/enc-keys.ttl"))}) {
            // Writing over a data file or a key file is refused just like reading them.
            const int status = podRequest(*bob, "PUT", url, "<a> <b> <c> .").status;
            QVERIFY2(status == 401 || status == 403, qPrintable(QStringLiteral("PUT %1 gave %2").arg(url).arg(status)));
        }
        // Into the shared folder another user may only deposit: a new file is accepted,
        // but nothing there can be read, replaced or deleted by anyone but the owner.
        const QString deposit = pod(QStringLiteral("tidings/shared/from-bob.ttl"));
        // 201 shows that the new file was created in the shared folder.
        QCOMPARE(podRequest(*bob, "PUT", deposit, "<a> <b> <c> .").status, 201);
        for (const QByteArray method : {"GET", "PUT", "DELETE"}) {
            // Only the PUT carries a body, and it differs from the deposited one so that it would
            // be a real change.
            const int status = podRequest(*bob, method, deposit, method == "PUT" ? "<a> <b> <d> ." : "").status;
            QVERIFY2(status == 401 || status == 403,
                     qPrintable(QStringLiteral("%1 gave %2").arg(QString::fromLatin1(method)).arg(status)));
        }
        // The owner can still read the data file after the other account's attempts.
        QCOMPARE(podRequest(*_alice, "GET", pod(QStringLiteral("tidings/data/feeds.ttl"))).status, 200);
    }

    void wrongKeyCachesNothing()
    {
        // clear() empties memory and the keyring entry, as the next line checks.
        waitForTask(KeyManager::clear());
        QVERIFY(!waitForTask(SecureStore::contains(KeyManager::securityKeyStoreKey())));
        // Without a key the read is refused before any decryption.
        QCOMPARE(errorOf([] { waitForTask(readPod(QStringLiteral("feeds.ttl"))); }),
                 QStringLiteral("Exception: You must first set the security key!"));
        // A wrong key must leave no trace: no master key in memory, nothing in the store, and no
        // key reported.
        QCOMPARE(errorOf([] { waitForTask(KeyManager::setSecurityKey(QStringLiteral("wrong key"))); }),
                 QStringLiteral("SecurityKeyVerificationException: Unable to verify the security key!"));
        QVERIFY(!KeyManager::isMasterKeyCached());
        QVERIFY(!waitForTask(SecureStore::contains(KeyManager::securityKeyStoreKey())));
        QVERIFY(!waitForTask(KeyManager::hasSecurityKey()));

        // The right key is both cached in memory and stored, and it reads the text last written by
        // encryptedWriteAndRead.
        waitForTask(KeyManager::setSecurityKey(_securityKey));
        QVERIFY(KeyManager::isMasterKeyCached());
        QVERIFY(waitForTask(SecureStore::contains(KeyManager::securityKeyStoreKey())));
        QCOMPARE(waitForTask(readPod(QStringLiteral("feeds.ttl"))), QStringLiteral("second"));

        // A restart: nothing in memory, the stored key is verified again on first use.
        waitForTask(KeyManager::clear(true));
        QVERIFY(!KeyManager::isMasterKeyCached());
        QCOMPARE(waitForTask(readPod(QStringLiteral("feeds.ttl"))), QStringLiteral("second"));
    }

    // A pod written by the older key scheme moves to the current one on the first correct
    // key, and its files stay readable.
    void olderSchemeMovesToCurrent()
    {
        // A separate account is installed for this slot, and the main account is installed again
        // at its end.
        const auto carol = TestPodSession::create(_css, QStringLiteral("carol"));
        carol->install();
        // Clearing first keeps the main account's keys out of this account's migration.
        waitForTask(KeyManager::clear());
        const QString key = QStringLiteral("carol's old key");
        const QString base = carol->podUrl();
        // The old-scheme pod is built by hand. The private key is encrypted in CBC mode under the
        // legacy master key, and the last two key-file fields are left empty; after migration the
        // file holds keyVersion 2 and a salt.
        const DerivedKeys legacy = deriveLegacyKeys(key);
        const auto pair = platform::crypto::generateRsaKeyPair(2048);
        const QByteArray prvIv = genRandIV();
        const EncKeyFile v1{legacy.verificationKey,
                            encryptData(pair.privateKeyPem, legacy.masterKey, prvIv, AesMode::Cbc),
                            QString::fromLatin1(prvIv.toBase64()), std::nullopt, std::nullopt};
        const QString encUrl = base + getEncKeyPath(), indUrl = base + getIndKeyPath();
        const QString fileUrl = base + QStringLiteral("tidings/data/later.ttl");
        const QByteArray fileKey = genRandIndividualKey();
        IndKeyMap records;
        // The file's own key is wrapped under the legacy master key, just as an old set-up would
        // have stored it.
        records[fileUrl] = wrapIndKeyRecord(QStringLiteral("tidings/data/later.ttl"), fileKey, legacy.masterKey);
        // Each document is written directly to the pod, and 201 confirms that it is new.
        QCOMPARE(podRequest(*carol, "PUT", encUrl, encKeyFileTurtle(encUrl, v1).toUtf8()).status, 201);
        QCOMPARE(podRequest(*carol, "PUT", indUrl, indKeyFileTurtle(indUrl, records).toUtf8()).status, 201);
        QCOMPARE(podRequest(*carol, "PUT", fileUrl,
                            getEncTTLStrWithRandomIV(QStringLiteral("old text"), fileUrl, fileKey).toUtf8())
                     .status,
                 201);

        // Entering the correct key is what triggers the move to the current scheme.
        waitForTask(KeyManager::setSecurityKey(key));
        const EncKeyFile v2 = parseEncKeyFile(encUrl, QString::fromUtf8(podRequest(*carol, "GET", encUrl).body));
        QCOMPARE(v2.keyVersion, std::optional<int>(2));
        QVERIFY(v2.saltB64.has_value());
        // The current keys come from the key together with the salt now stored in the key file,
        // and they must match what the file holds.
        const DerivedKeys current = deriveKeysNow(key, QByteArray::fromBase64(v2.saltB64->toLatin1()));
        QCOMPARE(v2.verificationKey, current.verificationKey);
        QCOMPARE(decryptPrivateKey(v2, current.masterKey), pair.privateKeyPem);
        const IndKeyMap rewrapped = parseIndKeyFile(QString::fromUtf8(podRequest(*carol, "GET", indUrl).body),
                                                    [&](const QString &path) { return base + path; });
        const IndKeyRecord *record = rewrapped.find(fileUrl);
        QVERIFY(record);
        // The file key is wrapped again: the stored bytes differ from the legacy ones, yet
        // unwrapping with the current master key gives the same file key.
        QVERIFY(record->encIndKey != records.find(fileUrl)->encIndKey);
        QCOMPARE(
            unwrapIndividualKey(record->encIndKey, current.masterKey, QByteArray::fromBase64(record->iv.toLatin1())),
            fileKey);
        QCOMPARE(waitForTask(readPod(QStringLiteral("later.ttl"))), QStringLiteral("old text"));

        // A fresh start with the stored key reads it under the current scheme.
        waitForTask(KeyManager::clear(true));
        QCOMPARE(waitForTask(readPod(QStringLiteral("later.ttl"))), QStringLiteral("old text"));
        // The key is cleared and the main account installed again so that later slots start as
        // before.
        waitForTask(KeyManager::clear());
        _alice->install();
    }

    // What a login must do next follows the pod as it stands, on one account taken
    // through every state: empty, set up, on a device without the key, an older set-up
    // that lacks a newer file, and a pod whose key file was lost.
    void nextStepFollowsThePod()
    {
        const auto dave = TestPodSession::create(_css, QStringLiteral("dave"));
        dave->install();
        waitForTask(KeyManager::clear());
        // Each call checks the pod again from scratch, so every step reflects the pod's state at
        // that moment.
        const auto step = [] { return waitForTask(checkPodReadiness()).step; };
        const QString app = dave->podUrl() + QStringLiteral("tidings/");

        const PodReadiness empty = waitForTask(checkPodReadiness());
        QCOMPARE(empty.step, PodStep::setUp);
        // An empty pod needs set-up, and the key file is among the files it lacks.
        QVERIFY(empty.test.files.contains(dave->podUrl() + getEncKeyPath()));
        waitForTask(initPod(QStringLiteral("dave's key"), empty.test.folders, empty.test.files));
        QCOMPARE(step(), PodStep::ready);

        waitForTask(KeyManager::clear());
        // With the key gone from this device, the set-up pod asks for the key.
        QCOMPARE(step(), PodStep::askKey);

        // The server answers 205 to these DELETEs. With only the profile ".acl" missing, the pod
        // counts as an older set-up to update.
        QCOMPARE(podRequest(*dave, "DELETE", app + QStringLiteral("profile/.acl")).status, 205);
        const PodReadiness older = waitForTask(checkPodReadiness());
        QCOMPARE(older.step, PodStep::update);
        QCOMPARE(older.test.files, QStringList{app + QStringLiteral("profile/.acl")});

        QCOMPARE(podRequest(*dave, "DELETE", app + QStringLiteral("encryption/enc-keys.ttl")).status, 205);
        // A lost key file sends the pod back to set-up, even though other files remain.
        QCOMPARE(step(), PodStep::setUp);

        waitForTask(KeyManager::clear());
        _alice->install();
    }
};

QTEST_GUILESS_MAIN(PodStorageTest)
#include "pod_storage_test.moc"

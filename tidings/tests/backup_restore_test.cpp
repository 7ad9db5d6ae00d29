// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/services/synced_list.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/backup/backup_service.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "cairn/tests/backup_craft.h"
#include "cairn/tests/test_helpers.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <openssl/evp.h>
#include <zlib.h>

using namespace tidings;
using cairn::SolidBackupService;
using cairn::testing::podRequest;
using cairn::testing::TestPodSession;
using platform::Json;
using platform::waitForTask;

namespace {

// The backup file read the way another program would, with zlib, a JSON reader and
// OpenSSL straight from their own interfaces, sharing no code with the app's writer.
struct IndependentRead {
    // Top-level header keys in the order the parser yields them; the round-trip test compares this
    // against a fixed sequence, so the field order written into the file is checked too.
    std::vector<std::string> headerKeys;
    Json header;
    // The decrypted "payload" field of the header, parsed as JSON.
    Json payload;
};

// Gunzips the whole file, parses the result as the header, derives two keys from the security key
// with PBKDF2, checks the header's fingerprint against the first and decrypts the payload with the
// second. Throws std::runtime_error when the gzip stream is incomplete, the fingerprint differs or
// the decryption fails; a JSON error propagates from the parser.
IndependentRead readIndependently(const QByteArray &file, const QString &securityKey)
{
    std::string text;
    z_stream z{};
    // A windowBits of 15 + 16 makes zlib expect a gzip wrapper rather than a bare zlib stream,
    // with the largest window.
    inflateInit2(&z, 15 + 16);
    // zlib declares next_in as non-const, hence the cast on the const input.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(file.constData()));
    z.avail_in = uInt(file.size());
    char buffer[4096];
    int rc = Z_OK;
    // Each round inflates into the 4096-byte buffer and keeps what was produced (4096 minus what
    // is left in avail_out). The loop ends on Z_STREAM_END at the end of the first gzip member, or
    // on any other return code.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    // Only a stream that reached its end counts; a file cut short stops the loop with some other
    // code and is refused here.
    if (rc != Z_STREAM_END)
        throw std::runtime_error("not one complete gzip member");

    IndependentRead read;
    read.header = Json::parse(text);
    for (const auto &item : read.header.items())
        read.headerKeys.push_back(item.key());

    // The salt, IV and ciphertext are stored as base64 strings in the header.
    const QByteArray salt = QByteArray::fromBase64(QByteArray::fromStdString(read.header["kdf"]["salt"]));
    const QByteArray iv = QByteArray::fromBase64(QByteArray::fromStdString(read.header["cipher"]["iv"]));
    const QByteArray cipherText = QByteArray::fromBase64(QByteArray::fromStdString(read.header["payload"]));
    // The label is prepended to the UTF-8 key to form the password, with the header's salt, 150000
    // rounds of HMAC-SHA256 and 32 bytes out. The same salt with two labels gives two different
    // outputs, one compared as a fingerprint and one used as the AES key.
    auto pbkdf2 = [&](const char *label) {
        const QByteArray password = QByteArray(label) + securityKey.toUtf8();
        unsigned char out[32];
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), 150000,
                          EVP_sha256(), 32, out);
        return QByteArray(reinterpret_cast<const char *>(out), 32);
    };
    // A wrong key is caught here, before any decryption is attempted.
    if (pbkdf2("trellis-backup/v1/fingerprint").toBase64().toStdString() != read.header["keyFingerprint"])
        throw std::runtime_error("the fingerprint does not match the key");
    const QByteArray key = pbkdf2("trellis-backup/v1/aes-key");
    // DecryptUpdate may write up to one block more than its input, so the buffer gets 16 extra
    // bytes.
    QByteArray plain(cipherText.size() + 16, '\0');
    int length = 0, last = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &length,
                      reinterpret_cast<const unsigned char *>(cipherText.constData()), int(cipherText.size()));
    // With default padding, DecryptUpdate holds back the last block and Final checks and strips
    // the padding, returning 1 only when it is well formed. For 48 cipher bytes with 5 padding
    // bytes: length is 32, last is 11, total 43.
    const int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + length, &last);
    EVP_CIPHER_CTX_free(ctx);
    if (ok != 1)
        throw std::runtime_error("the payload does not decrypt");
    // Cuts the buffer to the bytes actually produced, which drops the padding and the spare block.
    plain.truncate(length + last);
    read.payload = Json::parse(plain.toStdString());
    return read;
}

// Builds a list with no initial items and no size limit, converting through T's own fromJson and
// toJson. load() is never called, so its items come only from add and sync.
template<typename T>
std::unique_ptr<SyncedList<T>> deviceList(const QString &file, const QString &localKey,
                                          std::function<QString(const T &)> keyOf)
{
    return std::make_unique<SyncedList<T>>(
        file, [](const Json &j) { return T::fromJson(j); }, localKey, std::move(keyOf),
        [](const T &item) { return item.toJson(); });
}

// Gives the URLs in list order, so comparing two results also checks the order.
QStringList feedUrls(const SyncedList<Feed> &list)
{
    QStringList urls;
    for (const Feed &f : list.items())
        urls << f.url();
    return urls;
}

} // namespace

// Backup and restore against a real Community Solid Server: alice's lists saved to a file
// and restored into bob's pod under bob's own key, and crafted backups refused before
// anything on the pod changes.
class BackupRestoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir _home;
    // Started in initTestCase and stopped in cleanupTestCase; both accounts live on it.
    cairn::testing::CssServer _css;
    std::shared_ptr<TestPodSession> _alice, _bob;
    // The non-ASCII character exercises the UTF-8 encoding of the key in the key derivation.
    const QString _aliceKey = QStringLiteral("alice's own key ü");
    const QString _bobKey = QStringLiteral("bob's key");
    // The bytes exported by roundTripAcrossPods.
    QByteArray _aliceBackup;

    // The pod session, key cache and stored key of one account, as after a login.
    void become(const std::shared_ptr<TestPodSession> &session, const QString &key)
    {
        // Clears the cached key first so the previous account's key is not carried over, then
        // installs the session before the pod is tested or written.
        waitForTask(cairn::KeyManager::clear());
        session->install();
        const cairn::StructureTest test = waitForTask(cairn::initialStructureTest());
        // Only an incomplete structure is initialised, so calling this again for the same account
        // does not initialise twice.
        if (!test.complete)
            waitForTask(cairn::initPod(key, test.folders, test.files));
        waitForTask(cairn::KeyManager::setSecurityKey(key));
    }

    // The data folder's members below `folder`, access-control documents left out.
    QStringList dataFiles(const TestPodSession &session, const QString &folder = QString())
    {
        // Recurses into subfolders and prefixes their names, so a nested file shows as
        // "notes/plain.ttl". Each level sorts its combined list, so the result is fully sorted and
        // can be compared by equality.
        const QString url = session.podUrl() + QStringLiteral("tidings/data/") + folder;
        const cairn::ContainerListing listing =
            cairn::parseGetContainerResponse(QString::fromUtf8(podRequest(session, "GET", url).body));
        QStringList names;
        for (const QString &file : listing.files)
            if (!file.endsWith(QStringLiteral(".acl")))
                names << folder + file.section(QLatin1Char('/'), -1);
        for (const QString &dir : listing.subDirs)
            names << dataFiles(session, folder + dir.section(QLatin1Char('/'), -1) + QLatin1Char('/'));
        names.sort();
        return names;
    }

    // Lists every recorded request other than GET and HEAD as "METHOD url", that is, everything
    // that could have changed the pod.
    QStringList changesSent(const TestPodSession &session)
    {
        QStringList changes;
        for (const auto &[method, url] : session.requests)
            if (method != QStringLiteral("GET") && method != QStringLiteral("HEAD"))
                changes << method + QLatin1Char(' ') + url;
        return changes;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // SecureStore needs a keyring on a session bus, so without one the whole case is skipped.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        // Points local data into the temporary folder so the run leaves nothing in the real home.
        qputenv("XDG_DATA_HOME", _home.path().toUtf8());
        // A random service name keeps this run's keyring entries apart from any other run.
        platform::SecureStore::setService(QStringLiteral("tidings-test-")
                                          + QUuid::createUuid().toString(QUuid::WithoutBraces));
        cairn::setAppDirName(QStringLiteral("tidings"));
        // If the server or either account cannot be set up, the case fails with the error's text.
        try {
            _css.start();
            _alice = TestPodSession::create(_css, QStringLiteral("alice"));
            _bob = TestPodSession::create(_css, QStringLiteral("bob"));
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
    }

    void cleanupTestCase()
    {
        waitForTask(cairn::KeyManager::clear());
        TestPodSession::uninstall();
        _css.stop();
    }

    void notLoggedIn()
    {
        // Qt Test runs the slots in declaration order, so this runs first; uninstalling the
        // session makes both export and import refuse at once.
        TestPodSession::uninstall();
        auto &service = SolidBackupService::instance();
        QCOMPARE(errorOf([&] { waitForTask(service.exportBackup(_aliceKey)); }),
                 QStringLiteral("Exception: You must be logged in to create a backup."));
        QCOMPARE(errorOf([&] { waitForTask(service.importBackup(_aliceKey, cairn::SolidBackupHeader(), _aliceKey)); }),
                 QStringLiteral("Exception: You must be logged in to restore a backup."));
    }

    void emptyDataFolderAndWrongKey()
    {
        // Bob's data folder is still empty here, because the round trip that fills it runs later.
        become(_bob, _bobKey);
        auto &service = SolidBackupService::instance();
        // A key that is not bob's is refused before anything is exported.
        QCOMPARE(errorOf([&] { waitForTask(service.exportBackup(QStringLiteral("not bob's key"))); }),
                 QStringLiteral("SecurityKeyVerificationException: Unable to verify the security key"));
        const cairn::SolidBackupExport empty = waitForTask(service.exportBackup(_bobKey));
        QCOMPARE(empty.fileCount, 0);
        QCOMPARE(service.inspect(empty.bytes).fileCount, 0);
        // Even an empty export decrypts with the independent reader to a payload with an empty
        // "files" array.
        QVERIFY(readIndependently(empty.bytes, _bobKey).payload == (Json{{"files", Json::array()}}));
    }

    void roundTripAcrossPods()
    {
        become(_alice, _aliceKey);
        // Distinct local keys keep each device list's stored state apart from bob's lists later
        // on.
        auto feedsA = deviceList<Feed>(QStringLiteral("feeds.ttl"), QStringLiteral("a_feeds"),
                                       [](const Feed &f) { return f.url(); });
        auto laterA = deviceList<Story>(QStringLiteral("later.ttl"), QStringLiteral("a_later"),
                                        [](const Story &s) { return s.link(); });
        waitForTask(feedsA->add(Feed(QStringLiteral("https://example.org/one.xml"), QStringLiteral("One"))));
        // The dash and ü check that non-ASCII titles survive encryption, backup and restore.
        waitForTask(feedsA->add(Feed(QStringLiteral("https://example.org/two.xml"), QStringLiteral("Two – ü"))));
        waitForTask(laterA->add(
            Story(QStringLiteral("Kept"), QStringLiteral("https://example.org/kept"), QStringLiteral("One"))));
        // Syncing writes feeds.ttl and later.ttl to alice's pod, so together with the plain file
        // the export below holds three files.
        waitForTask(feedsA->sync());
        waitForTask(laterA->sync());
        // A plain file in a folder of its own, to see nesting and the plain flag carried.
        waitForTask(cairn::writePod(QStringLiteral("notes/plain.ttl"), QStringLiteral("<#a> <#b> \"c\" ."),
                                    {.encrypted = false, .overwrite = true}));
        // The text readPod gives, compared later with the backup entry and with bob's restored
        // file.
        const QString feedsText = waitForTask(cairn::readPod(QStringLiteral("feeds.ttl")));

        auto &service = SolidBackupService::instance();
        const cairn::SolidBackupExport saved = waitForTask(service.exportBackup(_aliceKey));
        QCOMPARE(saved.fileCount, 3);
        // The name ends in eight digits, an underscore and four digits before the extension.
        QVERIFY2(QRegularExpression(QStringLiteral("^tidings_backup_\\d{8}_\\d{4}\\.solidbak$"))
                     .match(saved.fileName)
                     .hasMatch(),
                 qPrintable(saved.fileName));
        _aliceBackup = saved.bytes;

        // The file as another program reads it.
        const IndependentRead read = readIndependently(saved.bytes, _aliceKey);
        // The exact header fields and their order.
        QCOMPARE(read.headerKeys,
                 (std::vector<std::string>{"magic", "formatVersion", "appId", "appUrl", "createdAt", "fileCount", "kdf",
                                           "cipher", "keyFingerprint", "payload"}));
        QVERIFY(read.header["magic"] == "trellis-backup");
        QVERIFY(read.header["formatVersion"] == 1);
        QVERIFY(read.header["appId"] == "tidings");
        QCOMPARE(QString::fromStdString(read.header["appUrl"]), _alice->podUrl() + QStringLiteral("tidings/data/"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                    .match(QString::fromStdString(read.header["createdAt"]))
                    .hasMatch());
        QVERIFY(read.header["fileCount"] == 3);
        QVERIFY(read.header["kdf"]["algorithm"] == "PBKDF2-HMAC-SHA256");
        QVERIFY(read.header["kdf"]["iterations"] == 150000);
        QVERIFY(read.header["cipher"]["algorithm"] == "AES-256-CBC");
        std::map<std::string, Json> files;
        // Each payload entry must have exactly path, content and encrypted, in that order; the
        // entries are then looked up by path.
        for (const Json &entry : read.payload["files"]) {
            std::vector<std::string> keys;
            for (const auto &item : entry.items())
                keys.push_back(item.key());
            QCOMPARE(keys, (std::vector<std::string>{"path", "content", "encrypted"}));
            files[entry["path"]] = entry;
        }
        QCOMPARE(files.size(), size_t(3));
        // The backup holds the same text readPod gives, while the encrypted flag records how each
        // file was stored.
        QCOMPARE(QString::fromStdString(files["feeds.ttl"]["content"]), feedsText);
        QVERIFY(files["feeds.ttl"]["encrypted"] == true);
        QVERIFY(files["later.ttl"]["encrypted"] == true);
        QVERIFY(files["notes/plain.ttl"]["encrypted"] == false);
        QVERIFY(files["notes/plain.ttl"]["content"] == "<#a> <#b> \"c\" .");

        // Bob's pod, with a file of his own that the restore must remove.
        become(_bob, _bobKey);
        // A file absent from the backup; the restored listing below must not contain it.
        waitForTask(cairn::writePod(QStringLiteral("stale.ttl"), QStringLiteral("bob's"), {.overwrite = true}));
        // inspect reads the header without any key.
        const cairn::SolidBackupHeader header = service.inspect(saved.bytes);
        QVERIFY(waitForTask(service.isSameApplication(header)));
        // Alice's key opens the backup and bob's key is the one the restored files are stored
        // under.
        const cairn::SolidBackupImport restored = waitForTask(service.importBackup(_bobKey, header, _aliceKey));
        QCOMPARE(restored.restoredCount, 3);
        QVERIFY(restored.failures.isEmpty());
        // The exact listing proves stale.ttl was removed and the nested path recreated.
        QCOMPARE(dataFiles(*_bob), (QStringList{QStringLiteral("feeds.ttl"), QStringLiteral("later.ttl"),
                                                QStringLiteral("notes/plain.ttl")}));

        // Stored under bob's keys: encrypted on the pod, readable with his key only.
        const QByteArray raw = podRequest(*_bob, "GET", _bob->podUrl() + QStringLiteral("tidings/data/feeds.ttl")).body;
        QVERIFY(cairn::readEncryptedFile(_bob->podUrl() + QStringLiteral("tidings/data/feeds.ttl"),
                                         QString::fromUtf8(raw)));
        QVERIFY(!raw.contains("example.org"));
        QCOMPARE(waitForTask(cairn::readPod(QStringLiteral("feeds.ttl"))), feedsText);

        // A device of bob's that has never seen alice's lists now shows them.
        auto feedsB = deviceList<Feed>(QStringLiteral("feeds.ttl"), QStringLiteral("b_feeds"),
                                       [](const Feed &f) { return f.url(); });
        auto laterB = deviceList<Story>(QStringLiteral("later.ttl"), QStringLiteral("b_later"),
                                        [](const Story &s) { return s.link(); });
        waitForTask(feedsB->sync());
        waitForTask(laterB->sync());
        QCOMPARE(feedUrls(*feedsB), feedUrls(*feedsA));
        QCOMPARE(laterB->items().size(), size_t(1));
        QCOMPARE(laterB->items()[0].link(), QStringLiteral("https://example.org/kept"));
    }

    // Each row names the start of the error expected, and every row expects the pod to be left
    // untouched.
    void hostileBackupsChangeNothing_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<QString>("currentKey");
        QTest::addColumn<QString>("expected"); // the start of the error's text
        // The harmless first entry has no encrypted field; a restore that wrote entries one by one
        // before checking the next would write it, and the test would catch that.
        auto files = [](const char *path) {
            // A harmless entry first: it must not be written either.
            return cairn::testing::payloadWith(Json::array(
                {{{"path", "feeds.ttl"}, {"content", "x"}}, {{"path", path}, {"content", "x"}, {"encrypted", false}}}));
        };
        const QString alice = _aliceKey, bob = _bobKey;
        // Shared start of the messages for rejected paths.
        const QString outside = QStringLiteral("InvalidBackupFileException: The backup cannot be restored: the path ");
        QTest::newRow("climbs out") << "tidings" << files("../../profile/card") << "" << alice << bob
                                    << outside + "\"../../profile/card\" leads outside the data folder.";
        QTest::newRow("encoded climb") << "tidings" << files("%2e%2e/encryption/enc-keys.ttl") << "" << alice << bob
                                       << outside + "\"%2e%2e/encryption/enc-keys.ttl\" leads outside the data folder.";
        QTest::newRow("absolute") << "tidings" << files("/tidings/x.ttl") << "" << alice << bob
                                  << outside + "\"/tidings/x.ttl\" leads outside the data folder.";
        QTest::newRow("other host") << "tidings" << files("http://evil.example/x.ttl") << "" << alice << bob
                                    << outside + "\"http://evil.example/x.ttl\" holds a character that is not allowed.";
        QTest::newRow("access control") << "tidings" << files(".acl") << "" << alice << bob
                                        << outside + "\".acl\" names an access-control document.";
        QTest::newRow("other app") << "otherapp" << files("a.ttl") << "" << alice << bob
                                   << "BackupAppMismatchException: backup was created by \"otherapp\" but this "
                                      "application is \"tidings\"";
        // Passing a guess as the original key fails the check against the backup.
        QTest::newRow("wrong original key") << "tidings" << files("a.ttl") << ""
                                            << "a guess" << bob
                                            << "SecurityKeyVerificationException: The original security key does not "
                                               "match this backup.";
        QTest::newRow("wrong current key") << "tidings" << files("a.ttl") << "" << alice << "a guess"
                                           << "SecurityKeyVerificationException: Unable to verify the security key";
        // Replaces the payload with 64 random bytes while the header stays intact, so the failure
        // comes from decryption.
        QTest::newRow("payload does not decrypt")
            << "tidings" << files("a.ttl") << "garble" << alice << bob
            << "InvalidBackupFileException: Failed to decrypt the backup payload (";
        QTest::newRow("wrong magic") << "tidings" << files("a.ttl") << "magic" << alice << bob
                                     << "InvalidBackupFileException: The selected file is not a trellis backup.";
        // Cutting 20 bytes off the packed file leaves an incomplete file.
        QTest::newRow("truncated") << "tidings" << files("a.ttl") << "truncate" << alice << bob
                                   << "InvalidBackupFileException: The selected file is not a valid trellis backup (";
    }
    void hostileBackupsChangeNothing()
    {
        QFETCH(QString, appId);
        QFETCH(QByteArray, payload);
        QFETCH(QString, spoil);
        QFETCH(QString, originalKey);
        QFETCH(QString, currentKey);
        QFETCH(QString, expected);
        // Depends on roundTripAcrossPods having restored feeds.ttl into bob's pod, which readPod
        // below reads.
        become(_bob, _bobKey);
        const QStringList before = dataFiles(*_bob);
        const QString feedsBefore = waitForTask(cairn::readPod(QStringLiteral("feeds.ttl")));

        // The header is built with alice's key, which is why the rows that pass alice's key as the
        // original get past that check.
        Json header = cairn::testing::craftedHeader(appId, payload, _aliceKey);
        if (spoil == QStringLiteral("garble"))
            header["payload"] = platform::crypto::randomBytes(64).toBase64().toStdString();
        if (spoil == QStringLiteral("magic"))
            header["magic"] = "trellis-backup-2";
        QByteArray bytes = cairn::testing::packedBackup(header);
        if (spoil == QStringLiteral("truncate"))
            bytes.chop(20);

        // Cleared after the snapshot reads so that only requests made during the import attempt
        // are counted.
        _bob->requests.clear();
        auto &service = SolidBackupService::instance();
        // inspect is inside errorOf because the magic and truncate rows fail there, before
        // importBackup runs.
        const QString error = errorOf([&] {
            const cairn::SolidBackupHeader read = service.inspect(bytes);
            waitForTask(service.importBackup(currentKey, read, originalKey));
        });
        // A prefix match, since some messages end with detail after an opening parenthesis.
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        // Not a single change was sent to the pod, the listing is the same and feeds.ttl still
        // reads as before.
        QCOMPARE(changesSent(*_bob), QStringList());
        QCOMPARE(dataFiles(*_bob), before);
        QCOMPARE(waitForTask(cairn::readPod(QStringLiteral("feeds.ttl"))), feedsBefore);
    }
};

// Runs the tests with a QCoreApplication, no GUI.
QTEST_GUILESS_MAIN(BackupRestoreTest)
#include "backup_restore_test.moc"

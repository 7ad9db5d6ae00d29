// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/backup/backup_format.h"
#include "cairn/src/solid/errors.h"
#include "cairn/tests/backup_craft.h"
#include "cairn/tests/test_helpers.h"
#include "platform/gzip.h"
#include "platform/wait.h"

#include <QTest>

using namespace cairn;
using cairn::testing::craftedHeader;
using cairn::testing::packedBackup;
using cairn::testing::payloadWith;
using platform::Json;
using platform::waitForTask;

namespace {
// The key holds a space and non-ASCII letters, so its UTF-8 encoding takes part in both key
// derivations.
const QString key = QStringLiteral("k1 ünï");

// An untouched backup with an empty file list; the refusal rows cut, extend or compare against it.
QByteArray validBackup()
{
    return packedBackup(craftedHeader(QStringLiteral("tidings"), payloadWith(Json::array()), key));
}
} // namespace

// The backup file on its own, without a pod: what is accepted, and what is refused with
// which sentence before anything could be written.
class BackupFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Encodes two entries with the real encoder and reads them back, so header fields, key checks
    // and payload must agree end to end.
    void roundTrip()
    {
        BackupFileInput input;
        input.appId = QStringLiteral("tidings");
        input.appUrl = QStringLiteral("http://localhost:3000/alice/tidings/data/");
        input.createdAt = QDateTime::currentDateTimeUtc();
        input.securityKey = key;
        input.entries = {{QStringLiteral("feeds.ttl"), QStringLiteral("[{\"u\":\"ü\"}]"), true, false},
                         {QStringLiteral("sub/plain.ttl"), QStringLiteral("<a> <b> <c> ."), false, false}};
        const QByteArray bytes = waitForTask(encodeBackupFile(input));
        const SolidBackupHeader header = inspectBackupFile(bytes);
        QCOMPARE(header.appId, QStringLiteral("tidings"));
        QCOMPARE(header.fileCount, 2);
        // Salt and IV are stored as base64 and must decode to 16 bytes each.
        QCOMPARE(QByteArray::fromBase64(header.salt.toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(header.iv.toLatin1()).size(), 16);
        QVERIFY(backupKeyMatches(header, key));
        // A single trailing space is enough to change the derived fingerprint.
        QVERIFY(!backupKeyMatches(header, key + QLatin1Char(' ')));
        SolidBackupHeader shortened = header;
        // Dropping four characters of the stored fingerprint must fail even with the right key, so
        // the whole fingerprint takes part in the comparison, not just a prefix of it.
        shortened.keyFingerprint.chop(4);
        QVERIFY(!backupKeyMatches(shortened, key));

        // Entries come back in the order they were encoded, which the indexed checks below rely
        // on.
        const std::vector<BackupEntry> entries = waitForTask(decryptBackupPayload(header, key));
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].content, input.entries[0].content);
        QVERIFY(entries[0].encrypted && !entries[1].encrypted && !entries[1].large);
        QCOMPARE(entries[1].path, QStringLiteral("sub/plain.ttl"));

        // Fresh salt and IV every time.
        QVERIFY(inspectBackupFile(waitForTask(encodeBackupFile(input))).salt != header.salt);
        // Seconds are dropped, not rounded: a time of 9:30:59 yields "0930" in the name.
        QCOMPARE(backupFileName(QStringLiteral("tidings"), QDateTime(QDate(2026, 5, 14), QTime(9, 30, 59))),
                 QStringLiteral("tidings_backup_20260514_0930.solidbak"));
    }

    // Each row pairs raw file bytes with the start of the expected error text; matching only the
    // start lets rows ignore parser details such as positions.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // the start of the error's text
        const QString invalid = QStringLiteral("InvalidBackupFileException: ");
        const QString notValid = invalid + QStringLiteral("The selected file is not a valid trellis backup (");
        // Builds an otherwise valid header with one member replaced, or removed when the value is
        // JSON null, so the nullptr rows test a missing member.
        auto with = [](const char *member, const Json &value) {
            Json header = craftedHeader(QStringLiteral("tidings"), payloadWith(Json::array()), key);
            if (value.is_null())
                header.erase(member);
            else
                header[member] = value;
            return packedBackup(header);
        };
        const QByteArray good = validBackup();
        QTest::newRow("not gzip") << QByteArray("hello, world")
                                  << notValid + "compressed data error: incorrect header check).";
        // Half of a valid gzip stream fails as data ending too early, the same as an empty file.
        QTest::newRow("truncated") << good.left(good.size() / 2) << notValid + "the compressed data ends too early).";
        QTest::newRow("empty") << QByteArray() << notValid + "the compressed data ends too early).";
        QTest::newRow("trailing bytes") << good + "x" << notValid + "unexpected bytes after the compressed data).";
        QTest::newRow("not JSON") << platform::gzipCompress("{\"magic\":") << notValid + "[json.exception.parse_error";
        QTest::newRow("not UTF-8") << platform::gzipCompress("{\"magic\":\"\xff\"}")
                                   << notValid + "[json.exception.parse_error";
        QTest::newRow("not an object") << platform::gzipCompress("[1]")
                                       << notValid + "the header is not a JSON object).";
        QTest::newRow("wrong magic") << with("magic", "zip-backup")
                                     << invalid + "The selected file is not a trellis backup.";
        QTest::newRow("version 2") << with(
            "formatVersion",
            2) << invalid + "Unsupported backup format version: 2. This application supports version 1.";
        QTest::newRow("version as text") << with(
            "formatVersion",
            "1") << invalid + "Unsupported backup format version: \"1\". This application supports version 1.";
        // A missing version is reported as -1 in the message.
        QTest::newRow("no version") << with(
            "formatVersion",
            nullptr) << invalid + "Unsupported backup format version: -1. This application supports version 1.";
        QTest::newRow("no kdf") << with("kdf", nullptr) << invalid + "The backup header is incomplete.";
        QTest::newRow("cipher not an object") << with("cipher", "AES") << invalid + "The backup header is incomplete.";
        // These bytes are not gzip either, yet the size error is expected, so the size limit is
        // checked before anything is unpacked.
        QTest::newRow("huge file") << QByteArray(maxBackupFileBytes + 1, 'x')
                                   << invalid + "The selected file is too large to be a trellis backup.";
        // A few hundred kilobytes that would unpack to more than the header may hold.
        QTest::newRow("unpacks too far") << platform::gzipCompress(QByteArray(maxBackupHeaderBytes + 1, ' '))
                                         << notValid + "it unpacks to more than 268435456 bytes).";
    }
    // errorOf runs the lambda and returns the thrown error's text; an error must be thrown for the
    // prefix to match.
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString error = errorOf([&] { inspectBackupFile(bytes); });
        QVERIFY2(error.startsWith(expected), qPrintable(error));
    }

    // Each payload is sealed under a valid header with the right key, so only the entry checks
    // made while decrypting can refuse it.
    void refusedPayloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("expected");
        // The path is taken as JSON so a row can pass a number; content is always "x" and the
        // entry is marked encrypted.
        auto entry = [](const Json &path) {
            return payloadWith(Json::array({{{"path", path}, {"content", "x"}, {"encrypted", true}}}));
        };
        const QString refused = QStringLiteral("InvalidBackupFileException: The backup cannot be restored: ");
        auto outside = [&](const char *path) -> QString {
            return refused + QStringLiteral("the path \"%1\" leads outside the data folder.").arg(QLatin1String(path));
        };
        auto badChar = [&](const char *path) -> QString {
            return refused
                   + QStringLiteral("the path \"%1\" holds a character that is not allowed.").arg(QLatin1String(path));
        };
        // Parent steps, absolute paths, empty and dot segments, and their percent-encoded forms,
        // including a doubly encoded one, must all be reported as leading outside the data folder.
        for (const char *path :
             {"../feeds.ttl", "sub/../../feeds.ttl", "/feeds.ttl", "a//feeds.ttl", "./feeds.ttl", "%2e%2e/feeds.ttl",
              "%2E./feeds.ttl", "sub%2f..%2f..%2ffeeds.ttl", "sub/%2e", "%25%32%65%25%32%65/feeds.ttl"})
            QTest::newRow(path) << entry(path) << outside(path);
        // A scheme, backslashes, a query and a fragment are refused as disallowed characters, not
        // as paths leading outside.
        for (const char *path : {"http://evil.example/feeds.ttl", "sub\\..\\..\\feeds.ttl", "feeds.ttl?x", "a#b.ttl"})
            QTest::newRow(path) << entry(path) << badChar(path);
        QTest::newRow("control character") << entry("a\nb.ttl") << badChar("a\nb.ttl");
        QTest::newRow("broken escape") << entry("x%zz.ttl") << refused + "the path \"x%zz.ttl\" holds a broken escape.";
        QTest::newRow("no path") << entry("") << refused + "an entry has no path.";
        QTest::newRow("access control") << entry("feeds.ttl.acl")
                                        << refused + "the path \"feeds.ttl.acl\" names an access-control document.";
        QTest::newRow("folder access control")
            << entry("sub/.acl") << refused + "the path \"sub/.acl\" names an access-control document.";
        QTest::newRow("encrypted but not Turtle")
            << entry("notes.txt") << refused + "the encrypted file \"notes.txt\" is not a Turtle file.";
        // A path that is not a string, like an "encrypted" flag that is not a boolean, counts as
        // damage to the backup rather than a path error.
        QTest::newRow("path is a number")
            << entry(3)
            << "InvalidBackupFileException: The backup is damaged: one of its files is not described properly.";
        QTest::newRow("encrypted is a text")
            << payloadWith(Json::array({{{"path", "a.ttl"}, {"content", "x"}, {"encrypted", "yes"}}}))
            << "InvalidBackupFileException: The backup is damaged: one of its files is not described properly.";
        QTest::newRow("files not a list")
            << QByteArray(R"({"files":{}})")
            << "InvalidBackupFileException: Failed to decrypt the backup payload (\"files\" is not a list).";
        QTest::newRow("payload not JSON") << QByteArray("files")
                                          << "InvalidBackupFileException: Failed to decrypt the "
                                             "backup payload ([json.exception.parse_error";
        // A payload without "files" gives zero entries instead of an error.
        QTest::newRow("missing files is empty") << QByteArray("{}") << "ok 0";
        // With no "encrypted" flag the entry comes back encrypted and not large, which yields "
        // encrypted".
        QTest::newRow("defaults") << payloadWith(Json::array({{{"path", "sub/feeds.ttl"}, {"content", "x"}}}))
                                  << "ok 1 encrypted";
    }
    // The outcome is "ok <count>", plus " encrypted" when the first entry is encrypted and not
    // large; an error text replaces it, so a single prefix check covers both kinds of row.
    void refusedPayloads()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, expected);
        // Inspection must pass here, since only the payload is bad.
        const SolidBackupHeader header =
            inspectBackupFile(packedBackup(craftedHeader(QStringLiteral("tidings"), payload, key)));
        QString outcome;
        const QString error = errorOf([&] {
            const auto entries = waitForTask(decryptBackupPayload(header, key));
            outcome = QStringLiteral("ok %1").arg(entries.size());
            if (!entries.empty() && entries[0].encrypted && !entries[0].large)
                outcome += QStringLiteral(" encrypted");
        });
        // errorOf gives "no error" when nothing was thrown.
        if (error != QStringLiteral("no error"))
            outcome = error;
        QVERIFY2(outcome.startsWith(expected), qPrintable(outcome));
    }

    // The header is valid and passes inspection; only decryption with a different key must fail,
    // with the payload error rather than a header error.
    void wrongKeyDoesNotDecrypt()
    {
        const SolidBackupHeader header = inspectBackupFile(validBackup());
        const QString error = errorOf([&] { waitForTask(decryptBackupPayload(header, QStringLiteral("k2"))); });
        QVERIFY2(error.startsWith(QStringLiteral("InvalidBackupFileException: Failed to decrypt the backup payload (")),
                 qPrintable(error));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(BackupFormatTest)
#include "backup_format_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/backup/backup_format.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "platform/crypto.h"
#include "platform/gzip.h"
#include "platform/json.h"

#include <QCoroFuture>
#include <QUrl>

namespace cairn {

namespace {

using platform::Json;
namespace crypto = platform::crypto;

// The label is put in front of the security key before PBKDF2, so the AES key and the fingerprint
// come from the same key and salt yet never equal each other. Other installations derive with
// these same labels.
const QByteArray keyLabel = QByteArrayLiteral("trellis-backup/v1/aes-key");
const QByteArray fingerprintLabel = QByteArrayLiteral("trellis-backup/v1/fingerprint");

// Gives 32 bytes of PBKDF2-HMAC-SHA256 over the label and the UTF-8 key, with backupKdfIterations
// rounds. It is the slow step of every key check, encode and decode.
QByteArray derive(const QByteArray &label, const QString &securityKey, const QByteArray &salt)
{
    return crypto::pbkdf2HmacSha256(label + securityKey.toUtf8(), salt, backupKdfIterations, 32);
}

QString b64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Marked noreturn, so callers can use it in place of a return after each failed check.
[[noreturn]] void invalid(const QString &message) { throw InvalidBackupFileException(message); }

// Gives an empty text when the key is absent or holds anything but a JSON string. A missing or
// mistyped field thus reaches the caller as "" rather than as an exception.
QString textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Accepts 0-9 and a-f in either case. It checks that each "%" in a path segment is followed by two
// hex digits.
bool isHex(QChar c) { return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')); }

} // namespace

// Runs the fingerprint derivation on the calling thread, so it blocks for the full PBKDF2 time.
// backupKeyMatches relies on it.
QByteArray backupFingerprintNow(const QString &securityKey, const QByteArray &salt)
{
    return derive(fingerprintLabel, securityKey, salt);
}

// Both derivations run as one job off the event thread. The key and salt are captured by value
// because the job runs after this frame first suspends.
QCoro::Task<BackupKeys> deriveBackupKeys(QString securityKey, QByteArray salt)
{
    auto job = [securityKey, salt] {
        return BackupKeys{derive(keyLabel, securityKey, salt), derive(fingerprintLabel, securityKey, salt)};
    };
    auto future = crypto::startOffThread(std::move(job));
    auto outcome = co_await future;
    co_return outcome.take();
}

// The payload JSON is padded with PKCS#7 and encrypted in CBC mode under the derived key. The
// header records what a reader needs to derive the same key (algorithm, iterations, salt), along
// with the IV, the fingerprint and the base64 cipher text. The whole header is then gzipped as one
// JSON document.
QCoro::Task<QByteArray> encodeBackupFile(BackupFileInput input)
{
    Json files = Json::array();
    for (const BackupEntry &entry : input.entries) {
        Json item;
        item["path"] = entry.path.toStdString();
        item["content"] = entry.content.toStdString();
        item["encrypted"] = entry.encrypted;
        // "large" is written only when set; decryptBackupPayload reads its absence as false.
        if (entry.large)
            item["large"] = true;
        files.push_back(std::move(item));
    }
    Json payload;
    payload["files"] = std::move(files);

    // Each file gets a fresh 16-byte salt and IV. Two backups with the same key and data therefore
    // get different AES keys and cipher texts.
    const QByteArray salt = crypto::randomBytes(16);
    const QByteArray iv = crypto::randomBytes(16);
    const BackupKeys keys = co_await deriveBackupKeys(input.securityKey, salt);
    const QByteArray cipherText = crypto::aes256Encrypt(crypto::AesMode::Cbc, keys.key, iv,
                                                        crypto::pkcs7Pad(QByteArray::fromStdString(payload.dump())));

    Json header;
    header["magic"] = backupMagic;
    header["formatVersion"] = backupFormatVersion;
    header["appId"] = input.appId.toStdString();
    header["appUrl"] = input.appUrl.toStdString();
    header["createdAt"] = input.createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    // Counts the entries as given. inspectBackupFile reads the count back without comparing it
    // with the payload.
    header["fileCount"] = input.entries.size();
    Json kdf;
    kdf["algorithm"] = "PBKDF2-HMAC-SHA256";
    kdf["iterations"] = backupKdfIterations;
    kdf["salt"] = b64(salt).toStdString();
    header["kdf"] = std::move(kdf);
    Json cipher;
    cipher["algorithm"] = "AES-256-CBC";
    cipher["iv"] = b64(iv).toStdString();
    header["cipher"] = std::move(cipher);
    header["keyFingerprint"] = b64(keys.fingerprint).toStdString();
    header["payload"] = b64(cipherText).toStdString();
    co_return platform::gzipCompress(QByteArray::fromStdString(header.dump()));
}

SolidBackupHeader inspectBackupFile(const QByteArray &bytes)
{
    // The size bound applies to the compressed bytes, before gunzip. gzipDecompress gets its own
    // bound for its output.
    if (bytes.size() > maxBackupFileBytes)
        invalid(QStringLiteral("The selected file is too large to be a trellis backup."));
    Json header;
    try {
        // Any platform::Error from decompression, parsing or the object check becomes one
        // InvalidBackupFileException that carries its message.
        header = platform::parseJson(platform::gzipDecompress(bytes, maxBackupHeaderBytes).toStdString());
        if (!header.is_object())
            throw platform::FormatError(QStringLiteral("the header is not a JSON object"));
    } catch (const platform::Error &e) {
        invalid(QStringLiteral("The selected file is not a valid trellis backup (") + e.message()
                + QStringLiteral(")."));
    }
    if (textOf(header, "magic") != QLatin1String(backupMagic))
        invalid(QStringLiteral("The selected file is not a trellis backup."));
    const auto version = header.find("formatVersion");
    // Only the JSON integer 1 passes; the string "1" does not. An absent field is reported as
    // version -1, and any other value by its JSON text, e.g. "\"2\"" for a string.
    const bool isOne = version != header.end() && version->is_number_integer() && version->get<qint64>() == 1;
    if (!isOne)
        invalid(QStringLiteral("Unsupported backup format version: %1. This application supports version %2.")
                    .arg(version == header.end() ? QStringLiteral("-1") : QString::fromStdString(version->dump()))
                    .arg(backupFormatVersion));
    const auto kdf = header.find("kdf");
    const auto cipher = header.find("cipher");
    // kdf and cipher must both be objects, but their inner fields are not checked here. An empty
    // salt or IV only shows up at decryption.
    if (kdf == header.end() || !kdf->is_object() || cipher == header.end() || !cipher->is_object())
        invalid(QStringLiteral("The backup header is incomplete."));

    SolidBackupHeader result;
    result.appId = textOf(header, "appId");
    // fileCount stays 0 unless the field is an integer.
    if (const auto count = header.find("fileCount"); count != header.end() && count->is_number_integer())
        result.fileCount = count->get<qint64>();
    result.salt = textOf(*kdf, "salt");
    result.iv = textOf(*cipher, "iv");
    result.keyFingerprint = textOf(header, "keyFingerprint");
    result.payload = textOf(header, "payload");
    return result;
}

// Recomputes the fingerprint from the header's salt and compares the base64 texts. A wrong key
// therefore gives false rather than an error.
bool backupKeyMatches(const SolidBackupHeader &header, const QString &securityKey)
{
    const QByteArray salt = QByteArray::fromBase64(header.salt.toLatin1());
    const QByteArray computed = backupFingerprintNow(securityKey, salt).toBase64();
    return crypto::constantTimeEquals(computed, header.keyFingerprint.toLatin1());
}

// Checks go from the raw path to each decoded segment, so an escaped separator or dot segment is
// caught as well as a literal one.
QString backupPathProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("an entry has no path");
    if (path.size() > 1024)
        return QStringLiteral("a path is too long");
    // Backslash, "?", "#" and ":" are refused in the raw path, since they change how a path reads
    // once it is appended to the data folder's URL.
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\') || c == QLatin1Char('?')
            || c == QLatin1Char('#') || c == QLatin1Char(':'))
            return QStringLiteral("the path \"%1\" holds a character that is not allowed").arg(path);
    // Splitting on "/" turns a leading, trailing or doubled slash into an empty segment, which is
    // refused below. For example, "a//b" gives "a", "", "b".
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        // A percent escape counts as the character it stands for: "%2e%2e" is "..".
        for (qsizetype i = 0; i < segment.size(); ++i)
            if (segment[i] == QLatin1Char('%')
                && (i + 2 >= segment.size() || !isHex(segment[i + 1]) || !isHex(segment[i + 2])))
                return QStringLiteral("the path \"%1\" holds a broken escape").arg(path);
        // A segment that still holds "/", "\\" or "%" after decoding is refused. "%2f" decodes to
        // "/", and "%252e" decodes to "%2e".
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded.isEmpty() || decoded == QLatin1String(".") || decoded == QLatin1String("..")
            || decoded.contains(QLatin1Char('/')) || decoded.contains(QLatin1Char('\\'))
            || decoded.contains(QLatin1Char('%')))
            return QStringLiteral("the path \"%1\" leads outside the data folder").arg(path);
        // Control characters are checked again after decoding, since "%0a" passes the raw check
        // but decodes to a line feed.
        for (const QChar c : decoded)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return QStringLiteral("the path \"%1\" holds a character that is not allowed").arg(path);
    }
    // Access-control and description documents decide who reads the folder; a backup
    // never carries them, so one that does was not made by this app.
    const QString lower = path.toLower();
    // The test is case-insensitive, so "x.ACL" is refused too.
    if (lower.endsWith(QStringLiteral(".acl")) || lower.endsWith(QStringLiteral(".meta")))
        return QStringLiteral("the path \"%1\" names an access-control document").arg(path);
    return {};
}

// Every entry is checked before any is returned. One bad entry fails the whole restore while
// nothing has been written.
QCoro::Task<std::vector<BackupEntry>> decryptBackupPayload(SolidBackupHeader header, QString originalKey)
{
    const QByteArray salt = QByteArray::fromBase64(header.salt.toLatin1());
    const BackupKeys keys = co_await deriveBackupKeys(originalKey, salt);
    QByteArray plain;
    try {
        const QByteArray iv = QByteArray::fromBase64(header.iv.toLatin1());
        // CBC needs a 16-byte IV. Checking here gives the user a readable reason when the header's
        // IV is empty or cut short.
        if (iv.size() != 16)
            throw platform::FormatError(QStringLiteral("the IV is not 16 bytes long"));
        plain = crypto::pkcs7Unpad(crypto::aes256Decrypt(crypto::AesMode::Cbc, keys.key, iv,
                                                         QByteArray::fromBase64(header.payload.toLatin1())));
    } catch (const platform::Error &e) {
        invalid(QStringLiteral("Failed to decrypt the backup payload (") + e.message() + QStringLiteral(")."));
    }

    std::vector<BackupEntry> entries;
    Json files;
    try {
        const Json payload = platform::parseJson(plain.toStdString());
        if (!payload.is_object())
            throw platform::FormatError(QStringLiteral("it is not a JSON object"));
        // An absent "files" reads as an empty list, which makes a restore of no entries.
        files = payload.value("files", Json::array());
        if (!files.is_array())
            throw platform::FormatError(QStringLiteral("\"files\" is not a list"));
    } catch (const platform::Error &e) {
        invalid(QStringLiteral("Failed to decrypt the backup payload (") + e.message() + QStringLiteral(")."));
    }
    for (const Json &item : files) {
        // "path" and "content" must be strings. "encrypted" and "large" may be absent, but must be
        // booleans when present.
        const bool wellFormed = item.is_object() && item.contains("path") && item["path"].is_string()
                                && item.contains("content") && item["content"].is_string()
                                && (!item.contains("encrypted") || item["encrypted"].is_boolean())
                                && (!item.contains("large") || item["large"].is_boolean());
        if (!wellFormed)
            invalid(QStringLiteral("The backup is damaged: one of its files is not described properly."));
        BackupEntry entry;
        entry.path = QString::fromStdString(item["path"].get<std::string>());
        entry.content = QString::fromStdString(item["content"].get<std::string>());
        // An absent "encrypted" counts as true and an absent "large" as false, the same as
        // BackupEntry's defaults.
        entry.encrypted = item.value("encrypted", true);
        entry.large = item.value("large", false);
        if (const QString problem = backupPathProblem(entry.path); !problem.isEmpty())
            invalid(QStringLiteral("The backup cannot be restored: ") + problem + QStringLiteral("."));
        // What the pod storage would refuse half-way through the restore is refused now,
        // while nothing has been written.
        if (!entry.large && entry.encrypted && !entry.path.toLower().endsWith(QStringLiteral(".ttl")))
            invalid(QStringLiteral("The backup cannot be restored: the encrypted file \"%1\" is not a Turtle file.")
                        .arg(entry.path));
        // The type is looked up from the last segment only, so "feeds/list.ttl" is checked as
        // "list.ttl".
        if (!entry.large && !mimeTypeOfFileName(entry.path.section(QLatin1Char('/'), -1)))
            invalid(QStringLiteral("The backup cannot be restored: the type of \"%1\" is unknown.").arg(entry.path));
        entries.push_back(std::move(entry));
    }
    co_return entries;
}

// The time is formatted to the minute, so two backups of one app in the same minute get the same
// name.
QString backupFileName(const QString &appId, const QDateTime &localTime)
{
    return appId + QStringLiteral("_backup_") + localTime.toString(QStringLiteral("yyyyMMdd_HHmm"))
           + QStringLiteral(".solidbak");
}

} // namespace cairn

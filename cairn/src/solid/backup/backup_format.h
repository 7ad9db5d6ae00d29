// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <vector>

// The backup file: a gzip member holding one JSON header whose "payload" is the
// AES-256-CBC encryption of a JSON list of the data folder's files. Other installations
// of the app read and write the same bytes, so the layout and the key derivation are fixed.
namespace cairn {

inline constexpr const char *backupMagic = "trellis-backup";
inline constexpr int backupFormatVersion = 1;
inline constexpr int backupKdfIterations = 150000;
// A news reader's data folder is a few small lists; these bounds leave room for years of
// them while keeping a hostile file from exhausting memory.
inline constexpr qsizetype maxBackupFileBytes = 64 * 1024 * 1024;
inline constexpr qsizetype maxBackupHeaderBytes = 256 * 1024 * 1024;

struct SolidBackupHeader {
    QString appId;
    qint64 fileCount = 0;
    QString salt;
    QString iv;
    QString keyFingerprint;
    QString payload;
};

struct BackupEntry {
    QString path; // relative to the data folder, "/" between segments
    QString content;
    bool encrypted = true;
    bool large = false;
};

struct BackupKeys {
    QByteArray key;         // 32 bytes
    QByteArray fingerprint; // 32 bytes
};

// Both PBKDF2 derivations of a security key with a header's salt; run off the event
// thread, since each takes a noticeable fraction of a second.
QCoro::Task<BackupKeys> deriveBackupKeys(QString securityKey, QByteArray salt);
QByteArray backupFingerprintNow(const QString &securityKey, const QByteArray &salt);

struct BackupFileInput {
    QString appId;
    QString appUrl;
    QDateTime createdAt;
    std::vector<BackupEntry> entries;
    QString securityKey;
};
// The complete file, with a fresh salt and IV.
QCoro::Task<QByteArray> encodeBackupFile(BackupFileInput input);

// Reads the header of a backup file; anything that is not one fails with
// InvalidBackupFileException and a sentence for the user.
SolidBackupHeader inspectBackupFile(const QByteArray &bytes);

// Whether `securityKey` gives the header's fingerprint (compared in constant time).
bool backupKeyMatches(const SolidBackupHeader &header, const QString &securityKey);

// Decrypts and checks the payload: every entry well-formed and its path confined to the
// data folder. Fails with InvalidBackupFileException before the caller touches the pod.
QCoro::Task<std::vector<BackupEntry>> decryptBackupPayload(SolidBackupHeader header, QString originalKey);

// Why `path` may not be restored below the data folder, or an empty text when it may.
QString backupPathProblem(const QString &path);

// "tidings_backup_20260514_0930.solidbak" for a local time.
QString backupFileName(const QString &appId, const QDateTime &localTime);

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/crypto.h"
#include "platform/gzip.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>

// Backup files made by hand for tests: any payload text, encrypted as a real backup would
// be, under a header that a test may then spoil one key at a time.
namespace cairn::testing {

inline platform::Json craftedHeader(const QString &appId, const QByteArray &payloadPlain, const QString &securityKey)
{
    namespace crypto = platform::crypto;
    const QByteArray salt = crypto::randomBytes(16);
    const QByteArray iv = crypto::randomBytes(16);
    const QByteArray key =
        crypto::pbkdf2HmacSha256(QByteArray("trellis-backup/v1/aes-key") + securityKey.toUtf8(), salt, 150000, 32);
    const QByteArray fingerprint =
        crypto::pbkdf2HmacSha256(QByteArray("trellis-backup/v1/fingerprint") + securityKey.toUtf8(), salt, 150000, 32);
    const QByteArray cipherText = crypto::aes256Encrypt(crypto::AesMode::Cbc, key, iv, crypto::pkcs7Pad(payloadPlain));
    platform::Json header;
    header["magic"] = "trellis-backup";
    header["formatVersion"] = 1;
    header["appId"] = appId.toStdString();
    header["appUrl"] = "http://localhost/";
    header["createdAt"] = "2026-05-14T09:30:00.000Z";
    header["fileCount"] = 1;
    header["kdf"] = {
        {"algorithm", "PBKDF2-HMAC-SHA256"}, {"iterations", 150000}, {"salt", salt.toBase64().toStdString()}};
    header["cipher"] = {{"algorithm", "AES-256-CBC"}, {"iv", iv.toBase64().toStdString()}};
    header["keyFingerprint"] = fingerprint.toBase64().toStdString();
    header["payload"] = cipherText.toBase64().toStdString();
    return header;
}

inline QByteArray packedBackup(const platform::Json &header)
{
    return platform::gzipCompress(QByteArray::fromStdString(header.dump()));
}

// One entry as the payload holds it.
inline QByteArray payloadWith(const platform::Json &files)
{
    return QByteArray::fromStdString(platform::Json{{"files", files}}.dump());
}

} // namespace cairn::testing

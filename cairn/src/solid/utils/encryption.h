// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/crypto.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The cipher of every encrypted resource, the encrypted file format, and the wrapping of
// individual keys with the master key. These byte formats are shared with every device
// that uses the same pod: they must never change.
namespace cairn {

using platform::crypto::AesMode;

// AES-256 over the UTF-8 text padded with PKCS #7; gives the Base64 ciphertext.
QString encryptData(const QString &text, const QByteArray &key, const QByteArray &iv, AesMode mode = AesMode::Ctr);
// Reverses encryptData; malformed UTF-8 is replaced, a bad pad fails.
QString decryptData(const QString &base64, const QByteArray &key, const QByteArray &iv, AesMode mode = AesMode::Ctr);

QByteArray genRandIV();
QByteArray genRandIndividualKey();

// The Turtle of an encrypted file at `url`.
QString getEncTTLStr(const QString &text, const QString &url, const QByteArray &iv, const QByteArray &key,
                     const std::optional<QString> &inheritKeyFrom = std::nullopt);
QString getEncTTLStrWithRandomIV(const QString &text, const QString &url, const QByteArray &key,
                                 const std::optional<QString> &inheritKeyFrom = std::nullopt);

struct EncryptedFile {
    QString path;
    QByteArray iv;
    std::optional<QString> inheritKeyFrom;
    QString encData; // Base64
};
// The encryption triples of the file's own subject, or nothing for a plain Turtle file.
std::optional<EncryptedFile> readEncryptedFile(const QString &url, const QString &turtle);

// The individual key's Base64 text, encrypted under the master key; and back.
QString wrapIndividualKey(const QByteArray &individualKey, const QByteArray &masterKey, const QByteArray &iv);
QByteArray unwrapIndividualKey(const QString &wrapped, const QByteArray &masterKey, const QByteArray &iv);

} // namespace cairn

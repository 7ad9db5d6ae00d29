// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/turtle.h"
#include "platform/crypto.h"

namespace cairn {

namespace {

// Builds the full IRI of a solidTerms predicate from its local name.
QString term(const char *name) { return ns::solidTerms + QLatin1String(name); }

} // namespace

// The text is turned into UTF-8, padded with PKCS#7, encrypted with AES-256 under `key` and `iv`,
// and returned as Base64 text. The same IV and key are needed to reverse it.
QString encryptData(const QString &text, const QByteArray &key, const QByteArray &iv, AesMode mode)
{
    const QByteArray padded = platform::crypto::pkcs7Pad(text.toUtf8());
    return QString::fromLatin1(platform::crypto::aes256Encrypt(mode, key, iv, padded).toBase64());
}

QString decryptData(const QString &base64, const QByteArray &key, const QByteArray &iv, AesMode mode)
{
    // Strict decoding makes a stray character fail with FormatError instead of being skipped.
    auto cipher = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!cipher)
        throw platform::FormatError(QStringLiteral("The encrypted data is not valid Base64"));
    const QByteArray padded = platform::crypto::aes256Decrypt(mode, key, iv, *cipher);
    // Unpadding follows decryption, the reverse of encryptData's order.
    return QString::fromUtf8(platform::crypto::pkcs7Unpad(padded));
}

// The 16-byte IV matches the AES block size, and the 32-byte key suits AES-256.
QByteArray genRandIV() { return platform::crypto::randomBytes(16); }
QByteArray genRandIndividualKey() { return platform::crypto::randomBytes(32); }

// All triples sit under the file's own URL: the resource path, the Base64 IV, the optional
// inheritKeyFrom, and the Base64 ciphertext. Readers look them up by that URL.
QString getEncTTLStr(const QString &text, const QString &url, const QByteArray &iv, const QByteArray &key,
                     const std::optional<QString> &inheritKeyFrom)
{
    TripleMap triples;
    auto &file = triples[url];
    file[term("path")] = {TurtleObject::literal(extractResourcePathFromUrl(url))};
    file[term("iv")] = {TurtleObject::literal(QString::fromLatin1(iv.toBase64()))};
    if (inheritKeyFrom)
        file[term("inheritKeyFrom")] = {TurtleObject::literal(*inheritKeyFrom)};
    file[term("encData")] = {TurtleObject::literal(encryptData(text, key, iv))};
    return tripleMapToTurtle(triples, {{QStringLiteral("solidTerms"), ns::solidTerms}});
}

// A new IV on each call means the same text and key give different ciphertext every time.
QString getEncTTLStrWithRandomIV(const QString &text, const QString &url, const QByteArray &key,
                                 const std::optional<QString> &inheritKeyFrom)
{
    return getEncTTLStr(text, url, genRandIV(), key, inheritKeyFrom);
}

// Returns nothing when the subject or its encData is absent. A missing path or iv becomes empty,
// and a missing inheritKeyFrom stays nothing.
std::optional<EncryptedFile> readEncryptedFile(const QString &url, const QString &turtle)
{
    const ParsedTripleMap triples = turtleToTripleMap(turtle);
    const auto *file = triples.find(url);
    const QStringList *encData = file ? file->find(term("encData")) : nullptr;
    if (!encData)
        return std::nullopt;
    // Any count other than one throws, whatever the message says about "more than one".
    auto single = [&](const char *name) -> std::optional<QString> {
        const QStringList *values = file->find(term(name));
        if (!values)
            return std::nullopt;
        if (values->size() != 1)
            throw Exception(
                QStringLiteral("Invalid encrypted file \"%1\": more than one %2").arg(url, QLatin1String(name)));
        return values->first();
    };
    EncryptedFile result;
    result.path = single("path").value_or(QString());
    result.iv = QByteArray::fromBase64(single("iv").value_or(QString()).toLatin1());
    result.inheritKeyFrom = single("inheritKeyFrom");
    // encData was found above, so its single value is taken directly.
    result.encData = *single("encData");
    return result;
}

// The key's Base64 form (32 bytes give 44 characters) is encrypted under the master key like any
// other text.
QString wrapIndividualKey(const QByteArray &individualKey, const QByteArray &masterKey, const QByteArray &iv)
{
    return encryptData(QString::fromLatin1(individualKey.toBase64()), masterKey, iv);
}

QByteArray unwrapIndividualKey(const QString &wrapped, const QByteArray &masterKey, const QByteArray &iv)
{
    const QByteArray key = QByteArray::fromBase64(decryptData(wrapped, masterKey, iv).toLatin1());
    // The unwrapped result must decode to exactly 32 bytes, the size genRandIndividualKey makes.
    // Any other length throws.
    if (key.size() != 32)
        throw Exception(QStringLiteral("The individual key did not unwrap to 32 bytes"));
    return key;
}

} // namespace cairn

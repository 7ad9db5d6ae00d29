// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/key_rotation.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "platform/crypto_rsa.h"

namespace cairn {

namespace {

// Computes key material for the key files without any pod access. createPodKeys builds a new key
// set with a new RSA pair, and rekeyToCurrentScheme re-derives the master key under a fresh salt
// and re-encrypts the existing private key. rewrapIndividualKeys moves per-resource keys from an
// old master key to a new one. Every encryption goes through seal or wrapIndKeyRecord, which draw
// a fresh IV each time. The security key is copied before the first co_await, because the caller's
// reference may not outlive the suspension.
QString b64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Encrypts the private key under the master key and fills in the version-2 file.
PodKeys seal(const QString &privateKeyPem, const QString &publicKeyPem, const QByteArray &salt,
             const DerivedKeys &derived)
{
    const QByteArray iv = genRandIV();
    PodKeys keys;
    keys.encKeys = {derived.verificationKey, encryptData(privateKeyPem, derived.masterKey, iv, AesMode::Cbc), b64(iv),
                    b64(salt), 2};
    keys.masterKey = derived.masterKey;
    keys.salt = salt;
    keys.publicKeyPem = publicKeyPem;
    keys.privateKeyPem = privateKeyPem;
    return keys;
}

} // namespace

QCoro::Task<PodKeys> createPodKeys(const QString &securityKeyRef)
{
    const QString securityKey = securityKeyRef;
    const QByteArray salt = genRandSalt();
    const DerivedKeys derived = co_await deriveKeys(securityKey, salt);
    const platform::crypto::RsaKeyPair pair = co_await platform::crypto::generateRsaKeyPairAsync(2048);
    co_return seal(pair.privateKeyPem, pair.publicKeyPem, salt, derived);
}

QString decryptPrivateKey(const EncKeyFile &encKeys, const QByteArray &masterKey)
{
    return decryptData(encKeys.encPrvKey, masterKey, QByteArray::fromBase64(encKeys.ivB64.toLatin1()), AesMode::Cbc);
}

QCoro::Task<PodKeys> rekeyToCurrentScheme(const EncKeyFile &encKeys, const QByteArray &oldMasterKey,
                                          const QString &securityKeyRef)
{
    const QString securityKey = securityKeyRef;
    const QString privateKeyPem = decryptPrivateKey(encKeys, oldMasterKey);
    const QByteArray salt = genRandSalt();
    const DerivedKeys derived = co_await deriveKeys(securityKey, salt);
    // publicKeyPem comes back empty here, since the private key, and so its public half, is
    // unchanged.
    co_return seal(privateKeyPem, QString(), salt, derived);
}

IndKeyMap rewrapIndividualKeys(const IndKeyMap &records, const QByteArray &oldMasterKey, const QByteArray &newMasterKey)
{
    IndKeyMap result;
    for (const auto &[url, record] : records) {
        // A record that already holds its plain key skips unwrapping, so a map mixing unwrapped
        // and wrapped records is handled in one pass; map keys are kept as given.
        const QByteArray key = record.key ? *record.key
                                          : unwrapIndividualKey(record.encIndKey, oldMasterKey,
                                                                QByteArray::fromBase64(record.iv.toLatin1()));
        result[url] = wrapIndKeyRecord(record.resourcePath, key, newMasterKey);
    }
    return result;
}

IndKeyRecord wrapIndKeyRecord(const QString &path, const QByteArray &key, const QByteArray &masterKey)
{
    const QByteArray iv = genRandIV();
    // The plain key stays in the record next to its wrapped form.
    return {path, wrapIndividualKey(key, masterKey, iv), b64(iv), key};
}

} // namespace cairn

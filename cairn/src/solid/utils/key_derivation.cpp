// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/errors.h"
#include "platform/crypto.h"

namespace cairn {

namespace {

// Turns a security key into a 32-byte master key and a Base64 verification value, and checks an
// entered key against a stored one. The version 2 scheme runs Argon2id with the fixed parameters
// below and then two HKDF-SHA-256 expansions that differ only in their info label. The version 1
// scheme takes hexadecimal digests. verifySecurityKey picks the scheme from the key version,
// compares in constant time, and throws on a mismatch.
platform::crypto::Argon2Params argon2Params()
{
    platform::crypto::Argon2Params p;
    p.lanes = 4;
    p.memoryKiB = 10000;
    p.passes = 1;
    p.length = 32;
    return p;
}

// The HKDF salt is the Argon2 salt again; the two labels make the outputs independent, and
// changing either label would make keys already on a pod underivable.
DerivedKeys expand(const QByteArray &argon2Output, const QByteArray &salt)
{
    using platform::crypto::hkdfSha256;
    return {
        hkdfSha256(argon2Output, salt, QByteArrayLiteral("cairn/v2/master-key"), 32),
        QString::fromLatin1(hkdfSha256(argon2Output, salt, QByteArrayLiteral("cairn/v2/verification"), 32).toBase64())};
}

// Both schemes throw this same message, so a caller cannot tell which scheme rejected the key.
[[noreturn]] void wrongKey()
{
    throw SecurityKeyVerificationException(QStringLiteral("Unable to verify the security key!"));
}

} // namespace

DerivedKeys deriveKeysNow(const QString &securityKey, const QByteArray &salt)
{
    return expand(platform::crypto::argon2id(securityKey.toUtf8(), salt, argon2Params()), salt);
}

QCoro::Task<DerivedKeys> deriveKeys(const QString &securityKey, const QByteArray &saltRef)
{
    const QByteArray salt = saltRef; // copied before the first suspension
    const QByteArray stretched = co_await platform::crypto::argon2idAsync(securityKey.toUtf8(), salt, argon2Params());
    co_return expand(stretched, salt);
}

DerivedKeys deriveLegacyKeys(const QString &securityKey)
{
    const QByteArray bytes = securityKey.toUtf8();
    // The master key is 32 hex characters of text used as the key bytes, not 32 raw digest bytes:
    // 64 hex digits cut by left(32).
    return {platform::crypto::sha256(bytes).toHex().left(32),
            QString::fromLatin1(platform::crypto::sha224(bytes).toHex().left(32))};
}

QByteArray genRandSalt() { return platform::crypto::randomBytes(16); }

bool verificationKeysEqual(const QString &a, const QString &b)
{
    return platform::crypto::constantTimeEquals(a.toUtf8(), b.toUtf8());
}

QCoro::Task<VerifiedKey> verifySecurityKey(const QString &securityKeyRef, const QString &storedRef,
                                           const std::optional<QString> &saltB64Ref,
                                           const std::optional<int> &keyVersion)
{
    // Copied because the referenced arguments may not outlive the suspension in deriveKeys.
    const QString securityKey = securityKeyRef, stored = storedRef;
    const std::optional<QString> saltB64 = saltB64Ref;
    // A missing version counts as 1, and so does 0 or any negative value.
    const int version = keyVersion.value_or(1);
    if (version < 2) {
        const DerivedKeys legacy = deriveLegacyKeys(securityKey);
        if (!verificationKeysEqual(legacy.verificationKey, stored))
            wrongKey();
        co_return VerifiedKey{legacy.masterKey, 1};
    }
    // This is a plain Exception, not SecurityKeyVerificationException, so it is not mistaken for a
    // wrong key.
    if (!saltB64)
        throw Exception(QStringLiteral("Missing key-derivation salt for a version %1 POD!").arg(version));
    const DerivedKeys derived = co_await deriveKeys(securityKey, QByteArray::fromBase64(saltB64->toLatin1()));
    if (!verificationKeysEqual(derived.verificationKey, stored))
        wrongKey();
    // The stored version is passed through as is, so a version 3 file reports 3.
    co_return VerifiedKey{derived.masterKey, version};
}

} // namespace cairn

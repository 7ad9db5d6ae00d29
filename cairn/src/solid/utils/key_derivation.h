// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QCoroTask>
#include <optional>

// The master key and the verification value derived from the user's security key.
namespace cairn {

struct DerivedKeys {
    QByteArray masterKey;    // 32 bytes, an AES-256 key; never stored
    QString verificationKey; // Base64, kept on the pod to check an entered key
};

// The current scheme (key version 2): Argon2id (4 lanes, 10000 KiB, 1 pass) of the
// security key, then HKDF-SHA-256 with the same salt for each of the two outputs. The
// Argon2id run happens off the event thread.
QCoro::Task<DerivedKeys> deriveKeys(const QString &securityKey, const QByteArray &salt);
// The same on the calling thread.
DerivedKeys deriveKeysNow(const QString &securityKey, const QByteArray &salt);

// The older scheme (key version 1): leading halves of hexadecimal SHA-256 and SHA-224.
DerivedKeys deriveLegacyKeys(const QString &securityKey);

// 16 fresh random bytes.
QByteArray genRandSalt();

// Equal lengths and every character equal, without stopping at the first difference.
bool verificationKeysEqual(const QString &a, const QString &b);

struct VerifiedKey {
    QByteArray masterKey;
    int version = 1;
};

// Checks an entered security key against what enc-keys.ttl holds (verification value,
// Base64 salt if any, key version if any) and gives its master key. A wrong key fails
// with SecurityKeyVerificationException; a version-2 file without salt with an error
// naming the version.
QCoro::Task<VerifiedKey> verifySecurityKey(const QString &securityKey, const QString &storedVerificationKey,
                                           const std::optional<QString> &saltB64, const std::optional<int> &keyVersion);

} // namespace cairn

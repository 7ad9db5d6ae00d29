// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/key_files.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// The key file enc-keys.ttl (verification value, the user's private key encrypted with
// the master key, salt and key version) and the public key file, cached per process.
namespace cairn {

struct PrvKeyRecord {
    QString encPrvKey;
    QString ivB64;
    std::optional<QString> decPrvKey;
};

class KeyOperations {
public:
    static QCoro::Task<QString> encKeyFileUrl();
    static QCoro::Task<QString> pubKeyFileUrl();
    // Reads enc-keys.ttl unless it is cached. Fails without a session, for a missing file
    // (ResourceNotExistException) and for a damaged one.
    static QCoro::Task<> loadEncryptionKey();
    // Writes enc-keys.ttl as a whole and caches what it holds.
    static QCoro::Task<> saveEncryptionKey(EncKeyFile keys);
    static QCoro::Task<> savePublicKey(QString publicKeyPem);

    // What the cache holds of enc-keys.ttl, or nothing before the first load.
    static std::optional<EncKeyFile> cachedKeyFile();
    static std::optional<QString> decryptedPrivateKey();
    static void setDecryptedPrivateKey(const QString &pem);
    static void clearDecryptedPrivateKey();
    static void clear();
};

} // namespace cairn

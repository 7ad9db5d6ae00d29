// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/key_files.h"

#include <QByteArray>
#include <QString>
#include <QCoroTask>

// The key material of a new pod and of a move to the current key scheme, computed
// without touching the pod: the callers write the results to the key files.
namespace cairn {

struct PodKeys {
    EncKeyFile encKeys; // what enc-keys.ttl holds, version 2
    QByteArray masterKey;
    QByteArray salt;
    QString publicKeyPem; // for public-key.ttl
    QString privateKeyPem;
};

// A fresh salt, the derived keys, a new RSA-2048 pair and the private key encrypted
// under the master key (CBC, fresh IV). Key generation and derivation run off the
// event thread.
QCoro::Task<PodKeys> createPodKeys(const QString &securityKey);

// The private key PEM of enc-keys.ttl, decrypted with the master key.
QString decryptPrivateKey(const EncKeyFile &encKeys, const QByteArray &masterKey);

// enc-keys.ttl under the current scheme for `securityKey`: new salt, new derivation,
// the private key re-encrypted with a fresh IV. The private key itself is unchanged.
QCoro::Task<PodKeys> rekeyToCurrentScheme(const EncKeyFile &encKeys, const QByteArray &oldMasterKey,
                                          const QString &securityKey);

// Every record unwrapped with the old master key (unless already unwrapped) and wrapped
// again with the new one under a fresh IV. The individual keys themselves are unchanged.
IndKeyMap rewrapIndividualKeys(const IndKeyMap &records, const QByteArray &oldMasterKey,
                               const QByteArray &newMasterKey);

// A record for `path` holding `key` wrapped with the master key under a fresh IV.
IndKeyRecord wrapIndKeyRecord(const QString &path, const QByteArray &key, const QByteArray &masterKey);

} // namespace cairn

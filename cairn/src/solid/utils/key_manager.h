// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// The security key (in memory and in the device's secure store), the master key derived
// from it, and the operations through which the rest of the pod library reaches keys.
// The master key never leaves memory; the security key is never logged.
namespace cairn {

class KeyManager {
public:
    // The secure-store entry of the security key.
    static QString securityKeyStoreKey();

    // True when a security key is known (in memory or in the secure store) and verified
    // against the pod. Any failure forgets the key and gives false.
    static QCoro::Task<bool> hasSecurityKey();
    // Verifies the key, caches it with its master key and stores it. A wrong key fails
    // with SecurityKeyVerificationException and changes nothing.
    static QCoro::Task<> setSecurityKey(QString securityKey);
    static QCoro::Task<> changeSecurityKey(QString oldKey, QString newKey);
    // Never fails: the memory is cleared whatever the secure store answers.
    static QCoro::Task<> forgetSecurityKey();
    // Drops every key this library holds (logout); the stored security key too unless
    // asked to keep it.
    static QCoro::Task<> clear(bool keepStoredSecurityKey = false);

    static QCoro::Task<QByteArray> getMasterKey();
    static QCoro::Task<QString> getVerificationKey();
    static QCoro::Task<std::optional<QByteArray>> getIndividualKey(QString resourceUrl);
    static QCoro::Task<> addIndividualKey(QByteArray key, QString path, bool isFile = true);
    static QCoro::Task<> removeIndividualKey(QString path);
    static QCoro::Task<> initPodKeys(QString securityKey);
    static QCoro::Task<QString> getPrivateKey();

    // Whether a verified master key is in memory now (no pod or store traffic).
    static bool isMasterKeyCached();
};

} // namespace cairn

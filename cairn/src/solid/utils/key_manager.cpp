// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/key_manager.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/individual_key_manager.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/utils/key_operations.h"
#include "cairn/src/solid/utils/key_rotation.h"
#include "cairn/src/solid/utils/logging.h"

#include "platform/secure_store.h"
#include "platform/serial_queue.h"

namespace cairn {

namespace {

struct State {
    std::optional<QString> cachedSecurityKey;
    std::optional<QByteArray> cachedMasterKey;
    std::optional<QByteArray> cachedSalt;
};

State &state()
{
    static State s;
    return s;
}

// Resolutions of the master key run one at a time: at start the four lists ask for it
// together, and on an older pod each resolution would otherwise move the pod's keys to
// the current scheme once more, each under another salt.
platform::SerialQueue &resolutions()
{
    static auto *queue = new platform::SerialQueue();
    return *queue;
}

void logFailure(const char *operation, const std::exception &e)
{
    // The error's kind only: a message could quote what the user typed.
    const auto *err = dynamic_cast<const platform::Error *>(&e);
    qCDebug(lcCairn).noquote() << QStringLiteral("[KeyManager] KeyManager => %1 error: %2")
                                      .arg(QLatin1String(operation), err ? err->kind() : QStringLiteral("Exception"));
}

QCoro::Task<> storeSecurityKey(QString securityKey)
{
    // Delete first, so a stale entry of another form never survives the write.
    co_await platform::SecureStore::remove(KeyManager::securityKeyStoreKey());
    co_await platform::SecureStore::write(KeyManager::securityKeyStoreKey(), securityKey);
}

struct Verified {
    QByteArray masterKey;
    int version = 1;
};

QCoro::Task<Verified> verifyAndDerive(QString securityKey)
{
    co_await KeyOperations::loadEncryptionKey();
    const EncKeyFile keys = *KeyOperations::cachedKeyFile();
    const VerifiedKey verified =
        co_await verifySecurityKey(securityKey, keys.verificationKey, keys.saltB64, keys.keyVersion);
    if (verified.version >= 2 && keys.saltB64)
        state().cachedSalt = QByteArray::fromBase64(keys.saltB64->toLatin1());
    co_return Verified{verified.masterKey, verified.version};
}

// Moves the pod to the current key scheme under `securityKey`: enc-keys.ttl gets a new
// salt and the re-encrypted private key, and every individual key is wrapped again.
QCoro::Task<QByteArray> rekeyToV2(QByteArray oldMasterKey, QString securityKey)
{
    co_await KeyOperations::loadEncryptionKey();
    co_await IndividualKeyManager::loadIndividualKeys();
    const EncKeyFile before = *KeyOperations::cachedKeyFile();
    const PodKeys keys = co_await rekeyToCurrentScheme(before, oldMasterKey, securityKey);
    co_await KeyOperations::saveEncryptionKey(keys.encKeys);
    KeyOperations::setDecryptedPrivateKey(keys.privateKeyPem);
    std::exception_ptr failure;
    try {
        co_await IndividualKeyManager::reEncryptIndividualKeys(oldMasterKey, keys.masterKey);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // With enc-keys.ttl already under the new key and ind-keys.ttl still under the old
        // one, no file of the pod could be read: put the old enc-keys.ttl back.
        try {
            co_await KeyOperations::saveEncryptionKey(before);
        } catch (const std::exception &e) {
            logFailure("rekey rollback", e);
        }
        std::rethrow_exception(failure);
    }
    state().cachedSalt = keys.salt;
    co_return keys.masterKey;
}

QCoro::Task<QByteArray> resolveMasterKey(QString securityKey)
{
    const Verified verified = co_await verifyAndDerive(securityKey);
    if (verified.version > 1)
        co_return verified.masterKey;
    qCDebug(lcCairn).noquote() << "[KeyManager] KeyManager => migrating POD keys to version 2";
    co_return co_await rekeyToV2(verified.masterKey, securityKey);
}

// Resolves and caches the master key of `securityKey`, unless a resolution that ran
// meanwhile already did so for the same key.
QCoro::Task<QByteArray> resolveAndCache(QString securityKey)
{
    QByteArray master;
    // Named, not a temporary of the awaited expression: GCC 12 destroys such
    // temporaries twice.
    const platform::SerialQueue::Change change = [&]() -> QCoro::Task<> {
        if (state().cachedMasterKey && state().cachedSecurityKey == securityKey) {
            master = *state().cachedMasterKey;
            co_return;
        }
        master = co_await resolveMasterKey(securityKey);
        state().cachedSecurityKey = securityKey;
        state().cachedMasterKey = master;
    };
    co_await resolutions().run(change);
    co_return master;
}

QCoro::Task<std::optional<QString>> knownSecurityKey()
{
    // Copies throughout: co_return moves from what it is given.
    if (state().cachedSecurityKey) {
        std::optional<QString> copy = state().cachedSecurityKey;
        co_return copy;
    }
    co_return co_await platform::SecureStore::read(KeyManager::securityKeyStoreKey());
}

} // namespace

QString KeyManager::securityKeyStoreKey() { return QStringLiteral("_lcvqk_vdokdmgq_sll"); }

bool KeyManager::isMasterKeyCached() { return state().cachedMasterKey.has_value(); }

QCoro::Task<bool> KeyManager::hasSecurityKey()
{
    try {
        if (!(co_await sessionIsUserLoggedIn()))
            co_return false;
        const std::optional<QString> key = co_await knownSecurityKey();
        if (!key)
            co_return false;
        if (!state().cachedMasterKey)
            co_await resolveAndCache(*key);
        co_return true;
    } catch (const std::exception &e) {
        logFailure("hasSecurityKey()", e);
    }
    co_await forgetSecurityKey();
    co_return false;
}

QCoro::Task<> KeyManager::setSecurityKey(QString securityKey)
{
    if (co_await hasSecurityKey()) {
        qCDebug(lcCairn).noquote() << "[KeyManager] Security key already set, do nothing.";
        co_return;
    }
    co_await resolveAndCache(securityKey);
    co_await storeSecurityKey(securityKey);
}

QCoro::Task<> KeyManager::changeSecurityKey(QString oldKey, QString newKey)
{
    const Verified verified = co_await verifyAndDerive(oldKey);
    QByteArray master;
    // Named, not a temporary of the awaited expression: GCC 12 destroys such
    // temporaries twice.
    const platform::SerialQueue::Change change = [&]() -> QCoro::Task<> {
        master = co_await rekeyToV2(verified.masterKey, newKey);
    };
    co_await resolutions().run(change);
    state().cachedSecurityKey = newKey;
    state().cachedMasterKey = master;
    co_await storeSecurityKey(newKey);
}

QCoro::Task<> KeyManager::forgetSecurityKey()
{
    state().cachedSecurityKey.reset();
    state().cachedMasterKey.reset();
    KeyOperations::clearDecryptedPrivateKey();
    IndividualKeyManager::clearDecryptedKeys();
    try {
        co_await platform::SecureStore::remove(securityKeyStoreKey());
    } catch (const std::exception &e) {
        logFailure("forgetSecurityKey()", e);
    }
}

QCoro::Task<> KeyManager::clear(bool keepStoredSecurityKey)
{
    if (!keepStoredSecurityKey)
        co_await forgetSecurityKey();
    state() = State();
    KeyOperations::clear();
    IndividualKeyManager::clear();
}

QCoro::Task<QByteArray> KeyManager::getMasterKey()
{
    if (state().cachedMasterKey) {
        QByteArray copy = *state().cachedMasterKey;
        co_return copy;
    }
    const std::optional<QString> key = co_await knownSecurityKey();
    if (!key)
        throw Exception(QStringLiteral("You must first set the security key!"));
    try {
        co_return co_await resolveAndCache(*key);
    } catch (const SecurityKeyVerificationException &) {
        // Checked below, outside the handler: a coroutine cannot wait inside one.
    }
    co_await forgetSecurityKey();
    throw SecurityKeyVerificationException(QStringLiteral("Unable to verify the security key!"));
}

QCoro::Task<QString> KeyManager::getVerificationKey()
{
    co_await KeyOperations::loadEncryptionKey();
    co_return KeyOperations::cachedKeyFile()->verificationKey;
}

QCoro::Task<std::optional<QByteArray>> KeyManager::getIndividualKey(QString resourceUrl)
{
    const QByteArray master = co_await getMasterKey();
    co_return co_await IndividualKeyManager::getIndividualKey(resourceUrl, master);
}

QCoro::Task<> KeyManager::addIndividualKey(QByteArray key, QString path, bool isFile)
{
    const QByteArray master = co_await getMasterKey();
    co_await IndividualKeyManager::addIndividualKey(key, path, isFile, master);
}

QCoro::Task<> KeyManager::removeIndividualKey(QString path)
{
    co_await IndividualKeyManager::removeIndividualKey(path);
}

QCoro::Task<> KeyManager::initPodKeys(QString securityKey)
{
    std::exception_ptr failure;
    try {
        co_await clear();
        state().cachedSecurityKey = securityKey;
        const PodKeys keys = co_await createPodKeys(securityKey);
        state().cachedMasterKey = keys.masterKey;
        state().cachedSalt = keys.salt;
        co_await KeyOperations::saveEncryptionKey(keys.encKeys);
        KeyOperations::setDecryptedPrivateKey(keys.privateKeyPem);
        co_await IndividualKeyManager::saveIndividualKeys(IndKeyMap());
        co_await KeyOperations::savePublicKey(keys.publicKeyPem);
        co_await storeSecurityKey(securityKey);
        co_return;
    } catch (const std::exception &e) {
        logFailure("initPodKeys()", e);
        failure = std::current_exception();
    }
    state().cachedSecurityKey.reset();
    state().cachedMasterKey.reset();
    std::rethrow_exception(failure);
}

QCoro::Task<QString> KeyManager::getPrivateKey()
{
    if (const std::optional<QString> pem = KeyOperations::decryptedPrivateKey()) {
        QString copy = *pem;
        co_return copy;
    }
    const QByteArray master = co_await getMasterKey();
    co_await KeyOperations::loadEncryptionKey();
    const QString pem = decryptPrivateKey(*KeyOperations::cachedKeyFile(), master);
    KeyOperations::setDecryptedPrivateKey(pem);
    co_return pem;
}

} // namespace cairn

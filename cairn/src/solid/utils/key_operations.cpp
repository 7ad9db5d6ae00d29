// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/key_operations.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/pod_paths.h"

namespace cairn {

namespace {

// Keeps one process-wide cache of the key file's contents and of the two key-file URLs; it is
// filled lazily from the pod and emptied only by clear(). loadEncryptionKey reads and parses the
// key file unless both the verification key and the private-key record are already cached.
// saveEncryptionKey writes the whole file first and updates the cache only after the write
// returns. cache() keeps an already decrypted private key only while the encrypted form it came
// from is unchanged, so a different encrypted key drops the old plain copy.
struct State {
    std::optional<QString> encKeyFileUrl;
    std::optional<QString> pubKeyFileUrl;
    std::optional<QString> cachedVerificationKey;
    std::optional<PrvKeyRecord> prvKeyRecord;
    std::optional<QString> cachedSaltB64;
    std::optional<int> cachedKeyVersion;
};

State &state()
{
    static State s;
    return s;
}

void cache(const EncKeyFile &keys)
{
    // Example: after setDecryptedPrivateKey, a reload that brings back the same encPrvKey keeps
    // the plain PEM, while a file with a new encPrvKey resets it to nullopt.
    const std::optional<QString> decrypted = state().prvKeyRecord && state().prvKeyRecord->encPrvKey == keys.encPrvKey
                                                 ? state().prvKeyRecord->decPrvKey
                                                 : std::nullopt;
    state().cachedVerificationKey = keys.verificationKey;
    state().prvKeyRecord = PrvKeyRecord{keys.encPrvKey, keys.ivB64, decrypted};
    state().cachedSaltB64 = keys.saltB64;
    state().cachedKeyVersion = keys.keyVersion;
}

} // namespace

QCoro::Task<QString> KeyOperations::encKeyFileUrl()
{
    // The URL is resolved from the WebID and app folder name in effect at the first call, and is
    // reused until clear() resets it.
    if (!state().encKeyFileUrl)
        state().encKeyFileUrl = co_await getFileUrl(getEncKeyPath());
    // A copy: co_return moves from what it is given.
    QString url = *state().encKeyFileUrl;
    co_return url;
}

QCoro::Task<QString> KeyOperations::pubKeyFileUrl()
{
    if (!state().pubKeyFileUrl)
        state().pubKeyFileUrl = co_await getFileUrl(getPubKeyPath());
    QString url = *state().pubKeyFileUrl;
    co_return url;
}

QCoro::Task<> KeyOperations::loadEncryptionKey()
{
    // Either field missing means a fresh read; a cached salt or version alone does not count.
    if (state().cachedVerificationKey && state().prvKeyRecord)
        co_return;
    try {
        // Checked before the URL lookup and the read, so without a session nothing is requested
        // from the pod.
        if (!(co_await sessionIsUserLoggedIn()))
            throw Exception(QStringLiteral("Cannot load encryption keys: User is not logged in. Please login first to "
                                           "access encrypted resources."));
        const QString url = co_await encKeyFileUrl();
        const QString turtle = QString::fromUtf8(co_await getResource(url));
        cache(parseEncKeyFile(url, turtle));
    } catch (const platform::Error &e) {
        qCDebug(lcCairn).noquote() << "[KeyOperations] KeyOperations => loadEncryptionKey() error:" << e.kind();
        throw;
    }
}

QCoro::Task<> KeyOperations::saveEncryptionKey(EncKeyFile keys)
{
    const QString url = co_await encKeyFileUrl();
    co_await createResource(url, encKeyFileTurtle(url, keys).toUtf8());
    // Caching after createResource means a failed write throws before the cache changes.
    cache(keys);
}

QCoro::Task<> KeyOperations::savePublicKey(QString publicKeyPem)
{
    const QString url = co_await pubKeyFileUrl();
    co_await createResource(url, publicKeyFileTurtle(url, publicKeyPem).toUtf8());
}

std::optional<EncKeyFile> KeyOperations::cachedKeyFile()
{
    if (!state().cachedVerificationKey || !state().prvKeyRecord)
        return std::nullopt;
    // Salt and version are passed on as cached and may be empty; only the verification key and the
    // record are required.
    return EncKeyFile{*state().cachedVerificationKey, state().prvKeyRecord->encPrvKey, state().prvKeyRecord->ivB64,
                      state().cachedSaltB64, state().cachedKeyVersion};
}

std::optional<QString> KeyOperations::decryptedPrivateKey()
{
    return state().prvKeyRecord ? state().prvKeyRecord->decPrvKey : std::nullopt;
}

void KeyOperations::setDecryptedPrivateKey(const QString &pem)
{
    // With no record yet the PEM is dropped, because there is no encrypted key to match it against
    // later.
    if (state().prvKeyRecord)
        state().prvKeyRecord->decPrvKey = pem;
}

void KeyOperations::clearDecryptedPrivateKey()
{
    if (state().prvKeyRecord)
        state().prvKeyRecord->decPrvKey.reset();
}

// Resets the cached URLs too, so the next session resolves them against its own WebID.
void KeyOperations::clear() { state() = State(); }

} // namespace cairn

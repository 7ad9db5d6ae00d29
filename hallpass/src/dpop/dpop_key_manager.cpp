// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/utils/logging.h"
#include "platform/crypto.h"
#include "platform/crypto_rsa.h"

#include <QCoroFuture>
#include <optional>

namespace hallpass {

namespace {
std::shared_ptr<DpopKeyManager> _instance;
// The generation in flight, so that simultaneous first callers share one pair.
std::optional<QFuture<platform::crypto::Outcome<platform::crypto::RsaKeyPair>>> _generating;
// Bumped whenever _instance is replaced or cleared, so that a generation that finishes
// after a restore or a logout does not overwrite the newer state.
quint64 _generation = 0;
} // namespace

platform::Json DpopKeyManager::publicJwkOf(const QString &publicKeyPem)
{
    platform::Json jwk = platform::crypto::rsaPublicJwk(publicKeyPem);
    jwk["alg"] = "RS256";
    return jwk;
}

QCoro::Task<std::shared_ptr<DpopKeyManager>> DpopKeyManager::getInstance()
{
    // A copy, never `co_return _instance`: QCoro's return_value moves from what it is given.
    if (std::shared_ptr<DpopKeyManager> current = _instance)
        co_return current;
    if (!_generating) {
        qCDebug(lcDpopKeyManager) << "[DpopKeyManager] Generating RSA-2048 key pair for DPoP";
        _generating = platform::crypto::startOffThread([] { return platform::crypto::generateRsaKeyPair(2048); });
    }
    const quint64 generation = _generation;
    auto future = *_generating;
    auto outcome = co_await future;
    _generating.reset();
    const platform::crypto::RsaKeyPair pair = outcome.take();
    if (generation == _generation && !_instance) {
        _instance = std::make_shared<DpopKeyManager>(pair, publicJwkOf(pair.publicKeyPem));
        ++_generation;
    }
    if (std::shared_ptr<DpopKeyManager> current = _instance)
        co_return current;
    // Cleared while this pair was being made: the caller still gets a usable manager.
    co_return std::make_shared<DpopKeyManager>(pair, publicJwkOf(pair.publicKeyPem));
}

QCoro::Task<std::shared_ptr<DpopKeyManager>> DpopKeyManager::restoreFromPem(const QString &privateKeyPem,
                                                                            const QString &publicKeyPem)
{
    auto manager = std::make_shared<DpopKeyManager>(platform::crypto::RsaKeyPair{publicKeyPem, privateKeyPem},
                                                    publicJwkOf(publicKeyPem));
    _instance = manager;
    ++_generation;
    co_return manager;
}

void DpopKeyManager::clearInstance()
{
    _instance.reset();
    ++_generation;
}

} // namespace hallpass

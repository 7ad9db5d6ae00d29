// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/token_store.h"
#include "platform/secure_store.h"

namespace hallpass {

OidcTokenStore::Backend OidcTokenStore::secureStoreBackend()
{
    // Each operation forwards to the platform secure store under the same key, with no caching
    // here.
    return {[](QString key) { return platform::SecureStore::read(std::move(key)); },
            [](QString key, QString value) { return platform::SecureStore::write(std::move(key), std::move(value)); },
            [](QString key) { return platform::SecureStore::remove(std::move(key)); }};
}

QStringList OidcTokenStore::allKeys()
{
    // These are the six names: the four session entries plus the tokens and the discovery
    // document. An entry missing from this list would survive removeAll().
    return {tokensKey, issuerKey, scopesKey, privateKeyKey, publicKeyKey, discoveryKey};
}

QCoro::Task<> OidcTokenStore::removeAll()
{
    for (const QString &key : allKeys())
        co_await remove(key);
}

// Each call gives a separate store object, but they all share the secure store and its key names.
std::shared_ptr<OidcTokenStore> createSolidTokenStore() { return std::make_shared<OidcTokenStore>(); }

} // namespace hallpass

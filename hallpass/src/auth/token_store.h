// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

namespace hallpass {

// Where the OpenID Connect client keeps what must outlive the process: its tokens, the
// cached discovery document and the session's issuer, scopes and DPoP key pair. Every entry
// lives in the secure store (never in a file of ours), under the names below, so that
// forgetting the user can remove each one without listing the keyring.
class OidcTokenStore {
public:
    // The entry operations; the default is the system keyring, a test of logic alone may
    // give a map in memory.
    struct Backend {
        std::function<QCoro::Task<std::optional<QString>>(QString key)> read;
        std::function<QCoro::Task<>(QString key, QString value)> write;
        std::function<QCoro::Task<>(QString key)> remove;
    };
    static Backend secureStoreBackend();

    explicit OidcTokenStore(Backend backend = secureStoreBackend()) : _backend(std::move(backend)) {}

    static inline const QString issuerKey = QStringLiteral("hallpass_issuer_uri");
    static inline const QString scopesKey = QStringLiteral("hallpass_scopes");
    static inline const QString privateKeyKey = QStringLiteral("hallpass_rsa_private");
    static inline const QString publicKeyKey = QStringLiteral("hallpass_rsa_public");
    static inline const QString tokensKey = QStringLiteral("hallpass_tokens");
    static inline const QString discoveryKey = QStringLiteral("hallpass_discovery");
    // Every entry the store writes; forgetting the user removes them all.
    static QStringList allKeys();

    QCoro::Task<std::optional<QString>> read(QString key) { return _backend.read(std::move(key)); }
    QCoro::Task<> write(QString key, QString value) { return _backend.write(std::move(key), std::move(value)); }
    QCoro::Task<> remove(QString key) { return _backend.remove(std::move(key)); }
    QCoro::Task<> removeAll();

private:
    Backend _backend;
};

// A new store on the secure store, one per session store.
std::shared_ptr<OidcTokenStore> createSolidTokenStore();

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/solid_auth_session_store.h"
#include "hallpass/src/utils/logging.h"
#include "platform/json.h"

namespace hallpass {

using platform::Json;

QCoro::Task<> SolidAuthSessionStore::saveSession(QString issuer, QString privateKeyPem, QString publicKeyPem,
                                                 QStringList scopes)
{
    qCDebug(lcSolidAuthSessionStore).noquote()
        << QStringLiteral("[SolidAuthSessionStore] Saving session for issuer: ") + issuer;
    // The scopes go into a single entry as one compact JSON array of strings; for example,
    // {openid, webid} becomes ["openid","webid"].
    Json list = Json::array();
    for (const QString &scope : scopes)
        list.push_back(platform::toStd(scope));
    // Each value gets its own entry in the token store, under the same names that loadSession()
    // and clearSession() use.
    co_await _store->write(OidcTokenStore::issuerKey, issuer);
    co_await _store->write(OidcTokenStore::scopesKey, platform::compactJson(list));
    co_await _store->write(OidcTokenStore::privateKeyKey, privateKeyPem);
    co_await _store->write(OidcTokenStore::publicKeyKey, publicKeyPem);
}

QCoro::Task<std::optional<SolidAuthSessionData>> SolidAuthSessionStore::loadSession()
{
    const auto issuer = co_await _store->read(OidcTokenStore::issuerKey);
    const auto scopes = co_await _store->read(OidcTokenStore::scopesKey);
    const auto privateKey = co_await _store->read(OidcTokenStore::privateKeyKey);
    const auto publicKey = co_await _store->read(OidcTokenStore::publicKeyKey);
    // The issuer and both key texts are required and must be non-empty. Scopes are optional, and a
    // missing entry gives an empty list.
    if (!issuer || issuer->isEmpty() || !privateKey || privateKey->isEmpty() || !publicKey || publicKey->isEmpty()) {
        qCDebug(lcSolidAuthSessionStore) << "[SolidAuthSessionStore] No stored session found";
        co_return std::nullopt;
    }
    SolidAuthSessionData data{*issuer, {}, *privateKey, *publicKey};
    // Only the string elements of an array are taken. Any other JSON value leaves the scopes
    // empty.
    if (scopes) {
        const Json list = platform::parseJson(platform::toStd(*scopes));
        if (list.is_array())
            for (const Json &scope : list)
                if (scope.is_string())
                    data.scopes << platform::fromStd(scope.get<std::string>());
    }
    co_return data;
}

QCoro::Task<> SolidAuthSessionStore::clearSession()
{
    qCDebug(lcSolidAuthSessionStore) << "[SolidAuthSessionStore] Clearing stored session";
    // Only the four session entries are removed. The tokens and the cached discovery document
    // stay, unlike with OidcTokenStore::removeAll().
    for (const QString &key : {OidcTokenStore::issuerKey, OidcTokenStore::scopesKey, OidcTokenStore::privateKeyKey,
                               OidcTokenStore::publicKeyKey})
        co_await _store->remove(key);
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/auth_data_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/solid_auth_manager.h"
#include "platform/in_flight.h"
#include "platform/json.h"
#include "platform/secure_store.h"

namespace cairn {

using hallpass::SolidAuthData;
using hallpass::SolidAuthManager;
using platform::Json;

namespace {

// This stays null until a login is saved or a restore succeeds. resetMemory and removeAuthData
// clear it.
std::shared_ptr<SolidAuthManager> _currentManager;
// Set by saves, restores and record reads. A restore can set it even when rebuilding the session
// then fails.
std::optional<QString> _cachedWebId;
// One slot per operation, so concurrent loadAuthData calls share a single restore, or a single
// refresh, instead of starting several.
platform::InFlight<std::optional<SolidAuthData>> &restoring()
{
    static platform::InFlight<std::optional<SolidAuthData>> slot;
    return slot;
}
platform::InFlight<std::optional<SolidAuthData>> &refreshing()
{
    static platform::InFlight<std::optional<SolidAuthData>> slot;
    return slot;
}

// Nothing comes back when the record is absent, not a JSON object, or missing the client id or
// redirect URI. A rebuilt manager becomes current only when tryRestoreSession returns data. Any
// std::exception is logged and gives nothing.
QCoro::Task<std::optional<SolidAuthData>> restore()
{
    try {
        const auto record = co_await platform::SecureStore::read(AuthDataManager::authRecordKey);
        if (!record)
            co_return std::nullopt;
        const Json json = platform::parseJson(platform::toStd(*record));
        if (!json.is_object())
            co_return std::nullopt;
        // The WebID is cached before the client fields are checked, so getWebId can still name the
        // user when an incomplete record cannot rebuild the session.
        _cachedWebId = platform::optionalText(json, "web_id");
        const QString clientId = platform::optionalText(json, "oidc_client_id").value_or(QString());
        const QString redirectUri = platform::optionalText(json, "redirect_uri").value_or(QString());
        if (clientId.isEmpty() || redirectUri.isEmpty())
            co_return std::nullopt;
        hallpass::SolidOidcConfig config;
        config.oidcClientId = clientId;
        config.redirectUri = redirectUri;
        auto manager = std::make_shared<SolidAuthManager>(config);
        std::optional<SolidAuthData> data = co_await manager->tryRestoreSession();
        if (data) {
            _currentManager = manager;
            // The restored session's own WebID replaces the one read from the record.
            _cachedWebId = data->webId();
        }
        co_return data;
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[AuthDataManager] Restoring the session failed: ")
                                         + platform::errorText(e);
        co_return std::nullopt;
    }
}

// Data with at least 120 seconds left is returned without a request. For example, expiry at
// now+300s is returned as is, while now+60s triggers refreshToken. A refresh that yields nothing
// falls back to the current data, which may be nothing. Failures are logged and give nothing.
QCoro::Task<std::optional<SolidAuthData>> refreshCheck(std::shared_ptr<SolidAuthManager> manager)
{
    try {
        std::optional<SolidAuthData> current = manager->currentAuthData();
        if (current && hallpass::authNow() + std::chrono::seconds(120) <= current->expiresAt())
            co_return current;
        std::optional<SolidAuthData> refreshed = co_await manager->refreshToken();
        if (refreshed)
            co_return refreshed;
        co_return current;
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[AuthDataManager] Refreshing the session failed: ")
                                         + platform::errorText(e);
        co_return std::nullopt;
    }
}

} // namespace

std::shared_ptr<SolidAuthManager> AuthDataManager::currentManager() { return _currentManager; }

// The secure-store record stays, so a later loadAuthData restores from it.
void AuthDataManager::resetMemory()
{
    _currentManager.reset();
    _cachedWebId.reset();
}

// Memory is updated before the store is touched. The record holds only the WebID, client id and
// redirect URI; the tokens come back later through tryRestoreSession.
QCoro::Task<> AuthDataManager::saveAuthData(const SolidAuthData &authData,
                                            const std::shared_ptr<SolidAuthManager> &manager,
                                            const QString &oidcClientId, const QString &redirectUri)
{
    _currentManager = manager;
    _cachedWebId = authData.webId();
    const Json record{{"web_id", platform::toStd(authData.webId())},
                      {"oidc_client_id", platform::toStd(oidcClientId)},
                      {"redirect_uri", platform::toStd(redirectUri)}};
    co_await platform::SecureStore::remove(authRecordKey);
    co_await platform::SecureStore::write(authRecordKey, platform::compactJson(record));
}

QCoro::Task<std::optional<SolidAuthData>> AuthDataManager::loadAuthData()
{
    // The operations are named before the co_await: GCC 12 destroys a lambda temporary of
    // a co_await expression twice, which drops a reference that the capture still owns.
    using Start = std::function<QCoro::Task<std::optional<SolidAuthData>>()>;
    // Without a current manager, the session is rebuilt from the record. A restore already running
    // is joined.
    if (!_currentManager) {
        const Start startRestore = [] { return restore(); };
        co_return co_await restoring().join(startRestore);
    }
    // The lambda captures its own reference, so the manager outlives the refresh even if
    // resetMemory runs meanwhile.
    const std::shared_ptr<SolidAuthManager> manager = _currentManager;
    const Start startRefresh = [manager] { return refreshCheck(manager); };
    co_return co_await refreshing().join(startRefresh);
}

// Answers from memory or from the stored record alone, without restoring the session or making any
// request.
QCoro::Task<std::optional<QString>> AuthDataManager::getWebId()
{
    if (_cachedWebId) {
        std::optional<QString> cached = _cachedWebId; // co_return of a member would move it away
        co_return cached;
    }
    const auto record = co_await platform::SecureStore::read(authRecordKey);
    if (record) {
        try {
            // A record without "web_id" caches nothing, and the result is nothing.
            _cachedWebId = platform::optionalText(platform::parseJson(platform::toStd(*record)), "web_id");
        } catch (const std::exception &) {
            // An unreadable record names nobody.
        }
    }
    std::optional<QString> webId = _cachedWebId;
    co_return webId;
}

// This goes through loadAuthData, so it may restore the session or refresh the token first.
QCoro::Task<std::optional<QString>> AuthDataManager::getAccessToken()
{
    const auto data = co_await loadAuthData();
    if (!data)
        co_return std::nullopt;
    co_return data->accessToken();
}

QCoro::Task<bool> AuthDataManager::removeAuthData()
{
    // Memory is forgotten before the store is touched, so it is cleared even when the removal
    // fails and false is returned.
    _currentManager.reset();
    _cachedWebId.reset();
    try {
        co_await platform::SecureStore::remove(authRecordKey);
        co_return true;
    } catch (const std::exception &e) {
        qCWarning(lcCairn).noquote() << QStringLiteral("[AuthDataManager] Removing the session record failed: ")
                                            + platform::errorText(e);
        co_return false;
    }
}

// Gives the provider's end_session_endpoint from its discovery document. It is nothing without a
// manager or client, when the endpoint is empty, or on any std::exception.
QCoro::Task<std::optional<QString>> AuthDataManager::getLogoutUrl()
{
    try {
        if (!_currentManager || !_currentManager->hasClient())
            co_return std::nullopt;
        const QString url = _currentManager->oidcManager()->discoveryText("end_session_endpoint");
        if (url.isEmpty())
            co_return std::nullopt;
        co_return url;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace cairn

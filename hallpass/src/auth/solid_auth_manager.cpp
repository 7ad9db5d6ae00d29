// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/solid_auth_manager.h"
#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/solid_oidc_manager_factory.h"
#include "hallpass/src/auth/web_id_utils.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/utils/logging.h"

namespace hallpass {

namespace {
// Raised by the accessors when they are called before initForIssuer() has made a client and key
// manager. It is local to this file, so callers can only catch it as platform::Error.
class StateError : public platform::Error {
public:
    using platform::Error::Error;
    QString kind() const override { return QStringLiteral("StateError"); }
};
} // namespace

SolidAuthManager::SolidAuthManager(SolidOidcConfig config, std::shared_ptr<SolidAuthSessionStore> sessionStore)
    : _config(std::move(config))
    , _sessionStore(std::move(sessionStore))
{}

SolidAuthManager::~SolidAuthManager() = default;

std::shared_ptr<DpopKeyManager> SolidAuthManager::keyManager() const
{
    if (!_keyManager)
        throw StateError(QStringLiteral(
            "SolidAuthManager has not been initialised. Call loginFromWebId() or initForIssuer() first."));
    return _keyManager;
}

std::shared_ptr<OidcClient> SolidAuthManager::oidcManager() const
{
    if (!_client)
        throw StateError(QStringLiteral("SolidAuthManager has not been initialised for an issuer yet. Call "
                                        "loginFromWebId() or initForIssuer() first."));
    return _client;
}

QString SolidAuthManager::webIdOf(const OidcUser &user)
{
    // Reads a claim as text, or an empty string when it is absent. A platform::Error while reading
    // is treated like an absent claim, so the next source is tried.
    const auto claim = [&](const char *name) { return platform::optionalText(user.claims, name).value_or(QString()); };
    try {
        if (const QString webId = claim("webid"); !webId.isEmpty())
            return webId;
    } catch (const platform::Error &) {
    }
    try {
        // Only a sub that starts with "http" counts as a WebID. An opaque identifier falls through
        // to the user's subject.
        if (const QString sub = claim("sub"); sub.startsWith(QStringLiteral("http")))
            return sub;
    } catch (const platform::Error &) {
    }
    return user.subject;
}

SolidAuthData SolidAuthManager::authDataOf(const OidcUser &user, const QString &issuer) const
{
    return SolidAuthData(user.accessToken, webIdOf(user), issuer, user.expiresAt);
}

std::optional<SolidAuthData> SolidAuthManager::currentAuthData() const
{
    if (!_client || !_client->currentUser())
        return std::nullopt;
    // The issuer recorded by login() or initForIssuer() wins. The discovery document's own issuer
    // is used only when none was recorded.
    return authDataOf(*_client->currentUser(), _issuer.isEmpty() ? _client->discoveryText("issuer") : _issuer);
}

QCoro::Task<std::optional<SolidAuthData>> SolidAuthManager::authenticate(QString serverUrl)
{
    qCInfo(lcSolidAuthManager).noquote() << QStringLiteral("[SolidAuthManager] Starting Solid-OIDC login for: ")
                                                + serverUrl;
    QString issuer;
    // The issuer found by prewarm() is reused only for exactly the same address, and only when it
    // is non-empty. Any other address is resolved again over the network.
    if (_prewarmedServer && serverUrl == *_prewarmedServer && _prewarmedIssuer && !_prewarmedIssuer->isEmpty())
        issuer = *_prewarmedIssuer;
    else
        issuer = co_await WebIdUtils::getIssuer(serverUrl);
    co_return co_await login(issuer);
}

QCoro::Task<SolidAuthData> SolidAuthManager::login(QString issuer)
{
    co_await initForIssuer(issuer);
    // The key pair is stored before the browser opens, so that tokens bound to this key can be
    // restored after a restart.
    co_await _sessionStore->saveSession(issuer, _keyManager->keyPair().privateKeyPem,
                                        _keyManager->keyPair().publicKeyPem, _config.scopes);
    std::optional<OidcUser> user;
    std::exception_ptr failure;
    try {
        // A local copy keeps the client alive across the await, even if _client is replaced
        // meanwhile.
        auto client = _client;
        user = co_await client->login();
    } catch (...) {
        failure = std::current_exception();
    }
    // Both outcomes end here: a thrown failure, and an empty result (cancelled or refused). The
    // stored session goes first; then the original exception is rethrown, or
    // SolidAuthTokenException is thrown for an empty result.
    if (!user) {
        // The key pair saved above must not outlive a login that did not happen.
        try {
            // A failure to clear is ignored, so it cannot replace the login's own error.
            co_await _sessionStore->clearSession();
        } catch (const std::exception &) {
        }
        if (failure)
            std::rethrow_exception(failure);
        throw SolidAuthTokenException();
    }
    _issuer = issuer;
    co_return authDataOf(*user, issuer);
}

QCoro::Task<> SolidAuthManager::initForIssuer(QString issuer, std::optional<QStringList> scopeOverride)
{
    // The existing client is kept only when its discovered issuer equals the requested one and no
    // scopes are forced. Any scope override builds a new client.
    if (_client && _client->discoveryText("issuer") == issuer && !scopeOverride)
        co_return;
    SolidOidcConfig config = _config;
    if (scopeOverride) {
        // Overridden scopes still keep "webid"; for example, stored {openid, profile} becomes
        // {openid, profile, webid}.
        config.scopes = *scopeOverride;
        if (!config.scopes.contains(QStringLiteral("webid")))
            config.scopes << QStringLiteral("webid");
    }
    // No structured binding here: GCC 12 keeps its hidden object off the coroutine frame.
    const auto created = co_await SolidOidcManagerFactory::create(config, issuer, _sessionStore->tokenStore());
    // The members are set before initialize() runs. The await below works on a local shared_ptr,
    // so the client stays alive even if the members change during it.
    _keyManager = created.first;
    _client = created.second;
    _issuer = issuer;
    const std::shared_ptr<OidcClient> client = created.second;
    co_await client->initialize();
}

QCoro::Task<> SolidAuthManager::prewarm(QString serverUrl)
{
    try {
        const QString issuer = co_await WebIdUtils::getIssuer(serverUrl);
        co_await initForIssuer(issuer);
        // These are recorded only after both the issuer lookup and the client's initialisation
        // succeeded.
        _prewarmedServer = serverUrl;
        _prewarmedIssuer = issuer;
    } catch (const std::exception &e) {
        // Any failure clears the pairing from an earlier prewarm, so authenticate() resolves the
        // issuer afresh.
        _prewarmedServer.reset();
        _prewarmedIssuer.reset();
        qCDebug(lcSolidAuthManager).noquote() << QStringLiteral("[SolidAuthManager] prewarm() failed for ") + serverUrl
                                                     + QStringLiteral(" — authenticate() will retry at login time: ")
                                                     + platform::errorText(e);
    }
}

QCoro::Task<std::optional<SolidAuthData>> SolidAuthManager::refreshToken()
{
    // Without a client this gives nothing instead of throwing as oidcManager() does.
    if (!_client)
        co_return std::nullopt;
    auto client = _client;
    const std::optional<OidcUser> user = co_await client->refresh();
    if (!user)
        co_return std::nullopt;
    // Here the issuer always comes from the discovery document, not from _issuer.
    co_return authDataOf(*user, client->discoveryText("issuer"));
}

QCoro::Task<> SolidAuthManager::logout()
{
    qCInfo(lcSolidAuthManager) << "[SolidAuthManager] Logging out";
    // The client is copied because _client may change while the provider logout awaits the
    // network.
    const auto client = _client;
    if (client)
        co_await client->logout();
    co_await _sessionStore->clearSession();
    // Both the shared DPoP instance and this manager's reference are dropped; keyManager() then
    // throws until the next initialisation.
    DpopKeyManager::clearInstance();
    _keyManager.reset();
}

QCoro::Task<> SolidAuthManager::forgetUser()
{
    const auto client = _client;
    // Unlike logout(), this makes no network call and keeps the DPoP key in place.
    if (client)
        co_await client->forgetUser();
    co_await _sessionStore->clearSession();
}

void SolidAuthManager::cancelLogin()
{
    // Before any initialisation this does nothing.
    if (_client)
        _client->cancelLogin();
}

QCoro::Task<std::optional<SolidAuthData>> SolidAuthManager::tryRestoreSession()
{
    qCInfo(lcSolidAuthManager) << "[SolidAuthManager] Attempting to restore previous session";
    try {
        const auto session = co_await _sessionStore->loadSession();
        if (!session) {
            qCDebug(lcSolidAuthManager) << "[SolidAuthManager] No stored session found";
            co_return std::nullopt;
        }
        // _keyManager is set from the stored PEM texts here. initForIssuer() then replaces it with
        // the key manager the factory returns.
        _keyManager = co_await DpopKeyManager::restoreFromPem(session->privateKeyPem, session->publicKeyPem);
        // The stored scopes are passed as an override. That forces a fresh client even if one
        // exists for this issuer, and its initialize() restores or refreshes the stored tokens.
        co_await initForIssuer(session->issuerUri, session->scopes);
        // This is empty when initialize() left no valid user: no stored tokens, or an expired
        // access token that could not be refreshed.
        std::optional<SolidAuthData> data = currentAuthData();
        if (!data) {
            qCDebug(lcSolidAuthManager)
                << "[SolidAuthManager] Stored tokens not found or could not be refreshed - clearing session state";
            co_await _sessionStore->clearSession();
            DpopKeyManager::clearInstance();
            _client.reset();
            _keyManager.reset();
            co_return std::nullopt;
        }
        qCInfo(lcSolidAuthManager).noquote()
            << QStringLiteral("[SolidAuthManager] Session restored for: ") + data->webId();
        co_return data;
    } catch (const std::exception &e) {
        qCWarning(lcSolidAuthManager).noquote()
            << QStringLiteral("[SolidAuthManager] Session restore failed — clearing stored session: ")
                   + platform::errorText(e);
    }
    // This is reached only after an exception. The stored session is removed, and a failure to
    // remove it is ignored, so the method returns nothing instead of throwing.
    try {
        co_await _sessionStore->clearSession();
    } catch (const std::exception &) {
    }
    DpopKeyManager::clearInstance();
    co_return std::nullopt;
}

} // namespace hallpass

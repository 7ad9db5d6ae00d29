// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/authenticate.h"
#include "cairn/src/solid/utils/auth_data_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/solid_auth_manager.h"

namespace cairn {

using hallpass::SolidAuthManager;
using hallpass::SolidOidcConfig;

namespace {

class ArgumentError : public platform::Error {
public:
    using platform::Error::Error;
    QString kind() const override { return QStringLiteral("ArgumentError"); }
};

struct PrewarmSlot {
    std::shared_ptr<SolidAuthManager> manager;
    QString server;
    QString clientId;
    QString redirectUri;
};
PrewarmSlot _prewarm;
std::weak_ptr<SolidAuthManager> _loginInProgress;

SolidOidcConfig configFor(const QString &clientId, const QString &redirectUri)
{
    SolidOidcConfig config;
    config.oidcClientId = clientId;
    config.redirectUri = redirectUri;
    config.postLogoutRedirectUri = redirectUri;
    return config;
}

} // namespace

QString defaultPodServer()
{
    const QString fromEnv = qEnvironmentVariable("TIDINGS_POD_SERVER").trimmed();
    return fromEnv.isEmpty() ? QStringLiteral("https://solidcommunity.net/") : fromEnv;
}

QString pickRedirectUri(const QStringList &redirectUris)
{
    if (redirectUris.isEmpty())
        throw ArgumentError(QStringLiteral("redirectUris must not be empty"));
    if (redirectUris.size() == 1)
        return redirectUris.first();
    for (const QString &uri : redirectUris)
        if (uri.startsWith(QStringLiteral("http://localhost")))
            return uri;
    return redirectUris.first();
}

QCoro::Task<SolidLogin> solidAuthenticateOrFail(QString serverUrl, QString oidcClientId, QStringList redirectUris)
{
    // GCC 12 mishandles variables declared in conditions inside coroutines (and names
    // repeated across scopes of one): each gets a statement and a name of its own here.
    const bool loggedIn = co_await isUserLoggedIn();
    if (loggedIn) {
        const std::optional<hallpass::SolidAuthData> existing = co_await AuthDataManager::loadAuthData();
        if (existing) {
            const QString existingProfile = co_await fetchWebIdProfile(existing->webId());
            co_return SolidLogin{*existing, existing->webId(), existingProfile};
        }
    }
    const QString redirectUri = pickRedirectUri(redirectUris);
    if (redirectUri.isEmpty())
        throw ArgumentError(QStringLiteral("A redirect URI is required. Provide at least one URI via redirectUris."));
    std::shared_ptr<SolidAuthManager> manager;
    if (_prewarm.manager && _prewarm.server == serverUrl && _prewarm.clientId == oidcClientId
        && _prewarm.redirectUri == redirectUri)
        manager = _prewarm.manager;
    else
        manager = std::make_shared<SolidAuthManager>(configFor(oidcClientId, redirectUri));
    _prewarm = {};
    _loginInProgress = manager;
    const std::optional<hallpass::SolidAuthData> data = co_await manager->authenticate(serverUrl);
    _loginInProgress.reset();
    if (!data)
        throw hallpass::SolidAuthTokenException();
    // The registered identifier when the app registered itself, so that a restart can
    // refresh and revoke with it.
    const QString clientId = manager->oidcManager()->clientId();
    std::exception_ptr failure;
    std::optional<SolidLogin> login;
    try {
        co_await AuthDataManager::saveAuthData(*data, manager, clientId, redirectUri);
        const QString profile = co_await fetchWebIdProfile(data->webId());
        login = SolidLogin{*data, data->webId(), profile};
    } catch (...) {
        failure = std::current_exception();
    }
    if (login)
        co_return *login;
    // Half a session is worse than none: the next start would find tokens and no record,
    // or a record whose profile cannot be read.
    co_await silentLogout(true);
    std::rethrow_exception(failure);
}

QCoro::Task<std::optional<SolidLogin>> solidAuthenticate(QString serverUrl, QString oidcClientId,
                                                         QStringList redirectUris)
{
    try {
        co_return co_await solidAuthenticateOrFail(serverUrl, oidcClientId, redirectUris);
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[Authenticate] Solid Authenticate Failed: ")
                                         + platform::errorText(e);
        co_return std::nullopt;
    }
}

QCoro::Task<> prewarmSolidAuthenticate(QString oidcClientId, QStringList redirectUris)
{
    // Without a published identifier the app would register anew each time the login
    // screen opens; it registers once, at the login itself.
    if (oidcClientId.isEmpty() || redirectUris.isEmpty())
        co_return;
    try {
        if (co_await isUserLoggedIn())
            co_return;
        const QString redirectUri = pickRedirectUri(redirectUris);
        auto manager = std::make_shared<SolidAuthManager>(configFor(oidcClientId, redirectUri));
        const QString server = defaultPodServer();
        co_await manager->prewarm(server);
        _prewarm = {manager, server, oidcClientId, redirectUri};
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[Authenticate] prewarmSolidAuthenticate() failed: ")
                                         + platform::errorText(e);
    }
}

void cancelSolidAuthenticate()
{
    if (auto manager = _loginInProgress.lock())
        manager->cancelLogin();
}

} // namespace cairn

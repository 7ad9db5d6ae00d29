// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/session.h"
#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/profile/profile_service.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/auth_data_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "hallpass/src/auth/id_token.h"
#include "hallpass/src/auth/solid_auth_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "platform/errors.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QUrl>
#include <utility>

namespace cairn {

using hallpass::SolidAuthData;

// Connects the pod library to the authentication layer: it reads the stored WebID and access
// token, builds DPoP-proved credentials per request, restores a saved session and ends one.
// installSessionHooks publishes the login check, WebID and token functions through the shared
// hooks. sessionEndHooks holds what ending a session undoes: the key and profile caches and the
// pod HTTP client. endSession runs its steps in a fixed order. If a critical step throws, it still
// removes the stored auth data and the keys before returning false.
SessionEndHooks &sessionEndHooks()
{
    static SessionEndHooks hooks{[](bool keep) {
                                     // The profile on show belongs to the session that ends.
                                     SolidProfileService::instance().clearCache();
                                     return KeyManager::clear(keep);
                                 },
                                 [] { closePodHttpClient(); }};
    return hooks;
}

QCoro::Task<std::optional<QString>> getWebId() { return AuthDataManager::getWebId(); }

QCoro::Task<QString> webIdOrEmpty()
{
    std::optional<QString> webId;
    try {
        // Any read failure is logged and treated as no WebID, so callers get an empty string
        // instead of an exception.
        webId = co_await getWebId();
    } catch (const std::exception &e) {
        qCDebug(lcCairn).noquote() << QStringLiteral("[Session] the stored WebID could not be read: ")
                                          + platform::errorText(e);
    }
    co_return webId.value_or(QString());
}

QCoro::Task<bool> isUserLoggedIn()
{
    const auto webId = co_await getWebId();
    if (!webId || webId->isEmpty())
        co_return false;
    const auto token = co_await AuthDataManager::getAccessToken();
    if (!token)
        co_return false;
    const hallpass::Jwt jwt = hallpass::decodeJwt(*token);
    const auto exp = jwt.claims.find("exp");
    // A token without a numeric exp claim counts as damaged, not expired, so this throws instead
    // of answering false.
    if (exp == jwt.claims.end() || !exp->is_number())
        throw platform::FormatError(QStringLiteral("Invalid payload"));
    const platform::Instant expiry{platform::durationFromSeconds(exp->get<double>())};
    // Because the comparison is <=, a token is still valid at the exact expiry instant.
    co_return hallpass::authNow() <= expiry;
}

QCoro::Task<PodCredentials> getTokensForResource(QString url, QString method)
{
    // Both the stored auth data and a live auth manager are needed: the token comes from the
    // first, the DPoP signing keys from the second.
    const std::optional<SolidAuthData> data = co_await AuthDataManager::loadAuthData();
    if (!data)
        throw NotLoggedInException(QStringLiteral("Authentication data not available. Please login first."));
    const auto manager = AuthDataManager::currentManager();
    if (!manager)
        throw NotLoggedInException(QStringLiteral("Auth manager not available. Please login first."));
    const auto keys = manager->keyManager();
    const QString proof =
        co_await hallpass::DpopTokenGenerator::generateForRequest(data->accessToken(), url, method, *keys);
    co_return PodCredentials{data->accessToken(), proof};
}

QCoro::Task<QString> fetchWebIdProfile(QString webId)
{
    // The document is the WebID without its fragment; "#me" elsewhere belongs to the address.
    const QString url = QUrl(webId).adjusted(QUrl::RemoveFragment).toString();
    const QByteArray turtle = co_await getResource(url, "text/turtle");
    co_return QString::fromUtf8(turtle);
}

QCoro::Task<std::optional<SolidLogin>> tryRestoreSession()
{
    // Any failure, including an unreachable profile, is logged and gives nullopt, the same result
    // as having no saved data.
    try {
        const std::optional<SolidAuthData> data = co_await AuthDataManager::loadAuthData();
        if (!data)
            co_return std::nullopt;
        const QString profile = co_await fetchWebIdProfile(data->webId());
        co_return SolidLogin{*data, data->webId(), profile};
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[Session] tryRestoreSession failed: ") + platform::errorText(e);
        co_return std::nullopt;
    }
}

namespace {

QCoro::Task<> clearKeysQuietly(bool keepStoredSecurityKey)
{
    try {
        // Every std::exception is swallowed, so a second failure on the error path does not escape
        // endSession.
        co_await sessionEndHooks().clearKeys(keepStoredSecurityKey);
    } catch (const std::exception &) {
    }
}

QCoro::Task<bool> endSession(bool revoke, bool keepSecurityKey)
{
    const QString name = revoke ? QStringLiteral("logoutPod()") : QStringLiteral("silentLogout()");
    std::exception_ptr critical;
    try {
        co_await sessionEndHooks().clearKeys(keepSecurityKey);
        std::optional<QString> endSessionUrl;
        if (!revoke)
            endSessionUrl = co_await AuthDataManager::getLogoutUrl();
        const auto manager = AuthDataManager::currentManager();
        if (manager) {
            // Revoking logs out at the provider, and a failure there is only logged. The silent
            // path forgets the user locally, and a failure there is critical.
            if (revoke) {
                try {
                    co_await manager->logout();
                } catch (const std::exception &e) {
                    qCInfo(lcCairn).noquote()
                        << QStringLiteral("[Session] logoutPod() OAuth2 logout warning (non-critical): ")
                               + platform::errorText(e);
                }
            } else {
                co_await manager->forgetUser();
            }
        }
        // The result of this removal is what a successful call returns.
        const bool removed = co_await AuthDataManager::removeAuthData();
        // The headless logout is a plain request to the end-session URL; if it fails, the failure
        // is logged and the result stays the same.
        if (endSessionUrl && !endSessionUrl->isEmpty()) {
            try {
                platform::HttpRequest request;
                request.url = QUrl(*endSessionUrl);
                co_await platform::httpSend(request);
            } catch (const std::exception &e) {
                qCInfo(lcCairn).noquote()
                    << QStringLiteral("[Session] silentLogout() headless logout failed (non-critical): ")
                           + platform::errorText(e);
            }
        }
        sessionEndHooks().closePodConnections();
        co_return removed;
    } catch (...) {
        // The exception is captured here and handled after the try block, because co_await is not
        // allowed inside a catch handler and the cleanup below has to await.
        critical = std::current_exception();
    }
    try {
        // Rethrown only so its text can be logged; anything not derived from std::exception is
        // dropped without a log line.
        std::rethrow_exception(critical);
    } catch (const std::exception &e) {
        qCWarning(lcCairn).noquote() << QStringLiteral("[Session] ") + name
                                            + (revoke ? QStringLiteral(" CRITICAL ERROR: ")
                                                      : QStringLiteral(" CRITICAL: "))
                                            + platform::errorText(e);
    } catch (...) {
    }
    // Cleanup runs whichever step failed, and the keys are cleared with the quiet variant so that
    // a second key error does not escape.
    co_await AuthDataManager::removeAuthData();
    co_await clearKeysQuietly(keepSecurityKey);
    co_return false;
}

} // namespace

// logoutPod always drops the stored security key; silentLogout lets the caller keep it.
QCoro::Task<bool> logoutPod() { return endSession(true, false); }
QCoro::Task<bool> silentLogout(bool keepSecurityKey) { return endSession(false, keepSecurityKey); }
QCoro::Task<bool> deleteLogIn() { return AuthDataManager::removeAuthData(); }

QCoro::Task<std::pair<QString, QString>> getAppNameVersion()
{
    // Read once per process; later changes to the application name or version are not seen.
    static const std::pair<QString, QString> info{QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationVersion()};
    co_return info;
}

void installSessionHooks()
{
    SessionHooks &hooks = sessionHooks();
    hooks.isUserLoggedIn = []() -> QCoro::Task<bool> {
        try {
            co_return co_await isUserLoggedIn();
        } catch (const std::exception &e) {
            // The pod code only asks whether to talk to the pod; a damaged token means no. Each
            // list asks in turn, and the reason is the same each time.
            static bool told = false;
            // std::exchange sets the flag and returns its old value, so only the first failure in
            // the process is logged.
            if (!std::exchange(told, true))
                qCInfo(lcCairn).noquote()
                    << QStringLiteral("[Session] The login could not be checked: ") + platform::errorText(e);
            co_return false;
        }
    };
    hooks.getWebId = [] { return getWebId(); };
    hooks.getTokensForResource = [](QString url, QString method) {
        // getTokensForResource takes both strings by value, so moving them in keeps them alive
        // across its suspensions.
        return getTokensForResource(std::move(url), std::move(method));
    };
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/solid_oidc_manager_factory.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "hallpass/src/dpop/server_clock.h"
#include "hallpass/src/utils/logging.h"
#include "platform/json.h"

#include <QUrlQuery>

namespace hallpass {

TokenEndpointHook SolidOidcManagerFactory::dpopHook(std::shared_ptr<DpopKeyManager> keyManager, QString redirectUri)
{
    return [keyManager, redirectUri](platform::HttpRequest request) -> QCoro::Task<platform::HttpResponse> {
        // The form body is parsed only to read grant_type and whether code_verifier is present.
        // The request is sent unchanged apart from the added header.
        const QUrlQuery form(QString::fromLatin1(request.body));
        const QString grantType = form.queryItemValue(QStringLiteral("grant_type"));
        const QString endpoint = request.url.toString();
        qCDebug(lcSolidOidcManagerFactory).noquote()
            << QStringLiteral("[SolidOidcManagerFactory] DPoP hook: generating proof for token endpoint: ") + endpoint
                   + QStringLiteral(" (grant_type=") + grantType + QStringLiteral(", code_verifier=")
                   + (form.hasQueryItem(QStringLiteral("code_verifier")) ? QStringLiteral("present")
                                                                         : QStringLiteral("MISSING"))
                   + QStringLiteral(", redirect_uri=") + redirectUri + QStringLiteral(")");
        // A new proof is made on every call, refreshes included. It uses the key manager the
        // lambda captured, for the exact endpoint address the request goes to.
        const QString proof = co_await DpopTokenGenerator::generateForTokenEndpoint(*keyManager, endpoint);
        request.headers.append({QByteArrayLiteral("DPoP"), proof.toLatin1()});
        platform::HttpResponse response = co_await platform::httpSend(request);
        // Only a refused code exchange can become an exception here. A refresh, or a code exchange
        // with status 200, passes through unchanged.
        if (grantType == u"authorization_code" && response.status != 200) {
            QString error, description;
            // An unreadable body is ignored. Without an "error" member the failed response is
            // returned as it is.
            try {
                const platform::Json body = platform::parseJson(response.body.toStdString());
                error = platform::optionalText(body, "error").value_or(QString());
                description = platform::optionalText(body, "error_description").value_or(QString());
            } catch (const std::exception &) {
            }
            if (!error.isEmpty()) {
                // For example, error invalid_grant with description "code expired" gives
                // "invalid_grant: code expired"; without a description it gives just
                // "invalid_grant".
                const QString why = error + (description.isEmpty() ? QString() : QStringLiteral(": ") + description);
                qCWarning(lcSolidOidcManagerFactory).noquote()
                    << QStringLiteral("[SolidOidcManagerFactory] Token endpoint rejected the code exchange: ") + why;
                throw SolidAuthException(QStringLiteral("The code exchange at ") + endpoint
                                         + QStringLiteral(" failed: ") + why);
            }
        }
        co_return response;
    };
}

QCoro::Task<std::pair<std::shared_ptr<DpopKeyManager>, std::shared_ptr<OidcClient>>>
SolidOidcManagerFactory::create(SolidOidcConfig config, QString issuer, std::shared_ptr<OidcTokenStore> store)
{
    // The clock is synced first, so proof times and authNow() already follow the issuer's clock
    // when the client starts.
    co_await ServerClock::syncWith(issuer);
    QStringList scopes = config.scopes;
    // A config without "webid" still gets it, with a warning. The caller's config is not changed,
    // only this local copy.
    if (!scopes.contains(QStringLiteral("webid"))) {
        qCWarning(lcSolidOidcManagerFactory) << "[SolidOidcManagerFactory] webid scope missing from config — adding it "
                                                "automatically (required by Solid-OIDC spec).";
        scopes << QStringLiteral("webid");
    }
    std::shared_ptr<DpopKeyManager> keyManager = co_await DpopKeyManager::getInstance();
    OidcClientSettings settings;
    settings.issuer = issuer;
    settings.clientId = config.oidcClientId;
    settings.redirectUri = config.redirectUri;
    settings.postLogoutRedirectUri = config.postLogoutRedirectUri;
    settings.scopes = scopes;
    // Asking for offline_access also asks the provider to show its consent prompt. Without
    // offline_access the prompts stay empty.
    if (scopes.contains(QStringLiteral("offline_access")))
        settings.prompts = {QStringLiteral("consent")};
    // The hook holds a shared_ptr to the key manager, which keeps it alive as long as the client
    // keeps its settings.
    settings.tokenEndpointHook = dpopHook(keyManager, config.redirectUri);
    // The client comes back uninitialised. Its callers in this code run initialize() themselves.
    auto client = std::make_shared<OidcClient>(std::move(settings), std::move(store));
    co_return std::pair{keyManager, client};
}

} // namespace hallpass

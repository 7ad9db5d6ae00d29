// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hallpass/src/auth/token_store.h"
#include "platform/dates.h"
#include "platform/http_client.h"
#include "platform/in_flight.h"
#include "platform/json.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace hallpass {

class LoopbackListener;

// Every request to the token endpoint (code exchange and refresh) goes through this: it
// adds what the request needs (a DPoP proof) and sends it.
using TokenEndpointHook = std::function<QCoro::Task<platform::HttpResponse>(platform::HttpRequest)>;

struct OidcClientSettings {
    QString issuer;   // as expected; the discovery document's own is used
    QString clientId; // empty: register at the provider's registration endpoint
    QString redirectUri;
    std::optional<QString> postLogoutRedirectUri;
    QStringList scopes;
    QStringList prompts;
    std::chrono::seconds clockTolerance{60};
    std::chrono::seconds refreshBeforeExpiry{60};
    TokenEndpointHook tokenEndpointHook;
    QString clientName = QStringLiteral("Tidings");
};

struct OidcUser {
    platform::Json claims; // of the ID token
    QString subject;
    QString accessToken;
    QString refreshToken;
    QString idToken;
    platform::Instant expiresAt{};
};

// Our OpenID Connect relying party for one issuer: discovery (cached for a day), dynamic
// registration when the app has no published client identifier, the authorization code
// flow with PKCE through the system browser and a loopback redirect, ID token checks,
// refresh (by itself shortly before expiry while the program runs), revocation and
// RP-initiated logout. Its tokens live in its store, never in a log line.
class OidcClient : public QObject, public std::enable_shared_from_this<OidcClient> {
    Q_OBJECT
public:
    OidcClient(OidcClientSettings settings, std::shared_ptr<OidcTokenStore> store);
    ~OidcClient() override;

    // Loads discovery, registers when needed, restores stored tokens (refreshing an expired
    // access token). Afterwards currentUser() is a valid user or nothing.
    QCoro::Task<> initialize();

    // The browser round trip and the code exchange; nothing when no authorisation came back
    // (cancelled, refused in the browser).
    QCoro::Task<std::optional<OidcUser>> login();
    // Ends a login that waits for the browser; login() then gives nothing.
    void cancelLogin();

    // Refresh-token grant; nothing when there is no refresh token or the provider refused.
    // Concurrent callers share one request.
    QCoro::Task<std::optional<OidcUser>> refresh();

    // Revokes the tokens (best effort), ends the provider's session in the browser when a
    // post-logout address is set, and forgets the user.
    QCoro::Task<> logout();
    // Drops the user and every entry of the store, without network traffic.
    QCoro::Task<> forgetUser();

    const std::optional<OidcUser> &currentUser() const { return _user; }
    const platform::Json &discoveryDocument() const { return _discovery; }
    QString discoveryText(const char *member) const;
    // The client identifier in use: the configured one or the one the provider registered.
    const QString &clientId() const { return _settings.clientId; }
    const OidcClientSettings &settings() const { return _settings; }

    // The discovery address of an issuer (OpenID Connect Discovery 1.0, section 4).
    static QString discoveryUrl(const QString &issuer);

Q_SIGNALS:
    void userChanged();

private:
    QCoro::Task<> loadDiscovery();
    QCoro::Task<> registerClient();
    QCoro::Task<> restoreTokens();
    QCoro::Task<OidcUser> exchangeCode(QString code, QString verifier, QString nonce);
    QCoro::Task<std::optional<OidcUser>> refreshNow();
    QCoro::Task<OidcUser> userFromTokenResponse(platform::HttpResponse response, std::optional<QString> nonce,
                                                const OidcUser *previous);
    QCoro::Task<platform::Json> jwks(bool reload);
    QCoro::Task<> saveTokens();
    QCoro::Task<> revoke(QString token, QString hint);
    void endSessionInBrowser(const QString &idToken);
    void schedule();
    QCoro::Task<> onRefreshTimer();
    QCoro::Task<platform::HttpResponse> postForm(QString url, QList<QPair<QString, QString>> form);

    OidcClientSettings _settings;
    std::shared_ptr<OidcTokenStore> _store;
    platform::Json _discovery;
    std::optional<platform::Json> _jwks;
    std::optional<OidcUser> _user;
    QPointer<LoopbackListener> _listener;
    QTimer _refreshTimer;
    platform::InFlight<std::optional<OidcUser>> _refreshing;
};

} // namespace hallpass

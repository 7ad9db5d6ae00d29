// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/auth/solid_auth_session_store.h"
#include "hallpass/src/auth/solid_oidc_config.h"

#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace hallpass {

class DpopKeyManager;
class OidcClient;
struct OidcUser;

// One login attempt or restored session against one issuer: it drives the OpenID Connect
// client and the DPoP key that the session's tokens are bound to.
class SolidAuthManager {
public:
    explicit SolidAuthManager(SolidOidcConfig config, std::shared_ptr<SolidAuthSessionStore> sessionStore =
                                                          std::make_shared<SolidAuthSessionStore>());
    ~SolidAuthManager();

    const SolidOidcConfig &config() const { return _config; }
    const std::shared_ptr<SolidAuthSessionStore> &sessionStore() const { return _sessionStore; }

    // Finds the issuer of a server address or WebID and logs in there.
    QCoro::Task<std::optional<SolidAuthData>> authenticate(QString serverUrl);
    // The browser round trip at `issuer`; SolidAuthTokenException when nothing came back.
    QCoro::Task<SolidAuthData> login(QString issuer);
    QCoro::Task<> initForIssuer(QString issuer, std::optional<QStringList> scopeOverride = std::nullopt);
    // Resolves the issuer of `serverUrl` and prepares its client ahead of a login; a failure
    // only leaves the preparation undone.
    QCoro::Task<> prewarm(QString serverUrl);
    QCoro::Task<std::optional<SolidAuthData>> refreshToken();
    QCoro::Task<> logout();
    QCoro::Task<> forgetUser();
    QCoro::Task<std::optional<SolidAuthData>> tryRestoreSession();
    // Ends a login that waits for the browser.
    void cancelLogin();

    // The session as the client holds it now (it refreshes by itself), or nothing.
    std::optional<SolidAuthData> currentAuthData() const;
    // Fail with a state error before the manager was initialised.
    std::shared_ptr<DpopKeyManager> keyManager() const;
    std::shared_ptr<OidcClient> oidcManager() const;
    bool hasClient() const { return _client != nullptr; }

    const std::optional<QString> &prewarmedServer() const { return _prewarmedServer; }

    // The WebID of a user: "webid", else an address in "sub", else the subject.
    static QString webIdOf(const OidcUser &user);

private:
    SolidAuthData authDataOf(const OidcUser &user, const QString &issuer) const;

    SolidOidcConfig _config;
    std::shared_ptr<SolidAuthSessionStore> _sessionStore;
    std::shared_ptr<OidcClient> _client;
    std::shared_ptr<DpopKeyManager> _keyManager;
    QString _issuer;
    std::optional<QString> _prewarmedServer;
    std::optional<QString> _prewarmedIssuer;
};

} // namespace hallpass

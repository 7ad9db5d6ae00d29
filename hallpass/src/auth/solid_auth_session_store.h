// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hallpass/src/auth/token_store.h"

#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace hallpass {

struct SolidAuthSessionData {
    QString issuerUri;
    QStringList scopes;
    QString privateKeyPem;
    QString publicKeyPem;
};

// The issuer, scopes and DPoP key pair of a session, kept beside the client's tokens so
// that a restart can use the tokens bound to that key without a browser.
class SolidAuthSessionStore {
public:
    explicit SolidAuthSessionStore(std::shared_ptr<OidcTokenStore> store = createSolidTokenStore())
        : _store(std::move(store))
    {}

    QCoro::Task<> saveSession(QString issuer, QString privateKeyPem, QString publicKeyPem, QStringList scopes);
    QCoro::Task<std::optional<SolidAuthSessionData>> loadSession();
    QCoro::Task<> clearSession();

    const std::shared_ptr<OidcTokenStore> &tokenStore() const { return _store; }

private:
    std::shared_ptr<OidcTokenStore> _store;
};

} // namespace hallpass

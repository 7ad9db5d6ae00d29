// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace hallpass {

// How the app introduces itself to an identity provider. An empty client identifier means
// the app has no published client identifier document: it registers itself dynamically.
struct SolidOidcConfig {
    QString oidcClientId;
    QString redirectUri;
    std::optional<QString> postLogoutRedirectUri;
    QStringList scopes = defaultScopes();

    static QStringList defaultScopes()
    {
        return {QStringLiteral("openid"), QStringLiteral("profile"), QStringLiteral("offline_access"),
                QStringLiteral("webid")};
    }
};

} // namespace hallpass

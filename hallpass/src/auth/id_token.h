// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace hallpass {

// A compact JSON Web Token taken apart; nothing is checked yet.
struct Jwt {
    platform::Json header;
    platform::Json claims;
    QByteArray signingInput; // header and claims as sent, joined by "."
    QByteArray signature;
};

// Fails with FormatError "Invalid token" when the text is not three parts, "Invalid
// payload" when a part is not base64url JSON objects.
Jwt decodeJwt(const QString &token);

struct IdTokenExpectations {
    QString issuer;
    QString clientId;
    std::optional<QString> nonce; // checked when set (the login's; a refresh has none)
    QStringList algorithms;       // what the provider's discovery lists
    std::chrono::seconds tolerance{60};
    platform::Instant now;
};

// Checks an ID token (OpenID Connect Core 3.1.3.7): signed with a listed algorithm (never
// "none") by a key of the provider's key set, for this issuer, client and nonce, and
// within its times give or take the tolerance. Gives the claims; any failure raises
// SolidAuthException naming what was wrong, never the token.
platform::Json validateIdToken(const QString &idToken, const platform::Json &jwks, const IdTokenExpectations &expected);

// Whether the key set holds a key that the token's header names ("kid"), so that a caller
// knows when to fetch the provider's keys again after a key rotation.
bool jwksHasKeyFor(const platform::Json &jwks, const Jwt &token);

} // namespace hallpass

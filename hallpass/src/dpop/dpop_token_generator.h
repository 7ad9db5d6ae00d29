// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/json.h"

#include <QString>
#include <QCoroTask>

namespace hallpass {

class DpopKeyManager;

// Builds and signs DPoP proofs (RFC 9449): a JWS over the request's method and address,
// bound to the access token for resource requests.
class DpopTokenGenerator {
public:
    // A proof for one request to a resource server, bound to `accessToken`.
    static QCoro::Task<QString> generateForRequest(const QString &accessToken, const QString &url,
                                                   const QString &method, const DpopKeyManager &keyManager);
    // A proof for a POST to the token endpoint, without an access token.
    static QCoro::Task<QString> generateForTokenEndpoint(const DpopKeyManager &keyManager,
                                                         const QString &tokenEndpoint);

    // The proof itself, built on the calling thread (the two above wrap it).
    static QString proof(const QString &accessToken, const QString &url, const QString &method,
                         const DpopKeyManager &keyManager);

    // Encoded header, ".", encoded claims. Each proof gets a fresh "jti" and the server
    // clock's "iat", so two calls never give the same text.
    static QString signingInput(const QString &accessToken, const QString &url, const QString &method,
                                const platform::Json &publicJwk);
    // Base64url RS256 signature; the parsed key is cached per PEM text.
    static QString signRs256(const QString &signingInput, const QString &privateKeyPem);

    // The "htu" of an address: scheme, host, non-default port and path only.
    static QString htu(const QString &url);
};

} // namespace hallpass

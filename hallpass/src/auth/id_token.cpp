// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/id_token.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "platform/crypto.h"
#include "platform/crypto_jws.h"
#include "platform/errors.h"

namespace hallpass {

using platform::Json;
using namespace std::chrono;

namespace {

// Any base64url or JSON failure, and any value that is not an object, becomes the same FormatError
// "Invalid payload".
Json decodePart(const QByteArray &part)
{
    try {
        Json value = platform::parseJson(platform::crypto::fromBase64Url(part).toStdString());
        if (value.is_object())
            return value;
    } catch (const std::exception &) {
    }
    throw platform::FormatError(QStringLiteral("Invalid payload"));
}

// Gives an empty string when the member is missing or not a string, and the checks below treat
// that as absent.
QString text(const Json &object, const char *name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? platform::fromStd(it->get<std::string>()) : QString();
}

// Reads the NumericDate as a double, so fractional seconds are kept; a missing or non-numeric
// value gives nullopt.
std::optional<platform::Instant> instant(const Json &claims, const char *name)
{
    const auto it = claims.find(name);
    if (it == claims.end() || !it->is_number())
        return std::nullopt;
    return platform::Instant(platform::durationFromSeconds(it->get<double>()));
}

[[noreturn]] void refuse(const QString &why)
{
    throw SolidAuthException(QStringLiteral("The identity provider's ID token was refused: ") + why);
}

// Keeps object keys whose "use" is absent or "sig". When the header names a kid, only keys with
// that kid are kept; without one, every signing key is a candidate.
std::vector<Json> candidateKeys(const Json &jwks, const Jwt &token)
{
    std::vector<Json> keys;
    const auto all = jwks.find("keys");
    if (all == jwks.end() || !all->is_array())
        return keys;
    const QString kid = text(token.header, "kid");
    for (const Json &key : *all) {
        if (!key.is_object())
            continue;
        if (const QString use = text(key, "use"); !use.isEmpty() && use != u"sig")
            continue;
        if (!kid.isEmpty() && text(key, "kid") != kid)
            continue;
        keys.push_back(key);
    }
    return keys;
}

} // namespace

Jwt decodeJwt(const QString &token)
{
    const QByteArray bytes = token.toLatin1();
    // Needs exactly three dot-separated parts, so "a.b" and "a.b.c.d" both fail. The signature
    // part is only base64url-decoded, never parsed.
    const QList<QByteArray> parts = bytes.split('.');
    if (parts.size() != 3)
        throw platform::FormatError(QStringLiteral("Invalid token"));
    // The signing input is rebuilt from the received base64url text, not from re-encoded JSON,
    // because the signature covers the bytes as they were sent.
    return {decodePart(parts[0]), decodePart(parts[1]), parts[0] + '.' + parts[1],
            platform::crypto::fromBase64Url(parts[2])};
}

bool jwksHasKeyFor(const Json &jwks, const Jwt &token) { return !candidateKeys(jwks, token).empty(); }

Json validateIdToken(const QString &idToken, const Json &jwks, const IdTokenExpectations &expected)
{
    Jwt token;
    try {
        token = decodeJwt(idToken);
    } catch (const platform::FormatError &e) {
        refuse(QStringLiteral("it is not a signed token (%1).").arg(e.message()));
    }
    const QString alg = text(token.header, "alg");
    // "none" is refused in any letter case before the provider's list is consulted.
    if (alg.isEmpty() || alg.compare(u"none", Qt::CaseInsensitive) == 0)
        refuse(QStringLiteral("it is not signed."));
    if (!expected.algorithms.contains(alg) || !platform::crypto::jwsAlgorithmSupported(alg))
        refuse(QStringLiteral("it is signed with %1, which the provider does not list.").arg(alg));
    bool verified = false;
    // Tries each candidate until one verifies. A key that throws counts as a non-match, and an
    // empty candidate list leaves the token refused.
    for (const Json &key : candidateKeys(jwks, token)) {
        try {
            if (platform::crypto::verifyJws(alg, key, token.signingInput, token.signature)) {
                verified = true;
                break;
            }
        } catch (const platform::Error &) {
            // A key we cannot read is not the one that signed.
        }
    }
    if (!verified)
        refuse(QStringLiteral("its signature does not match the provider's keys."));

    const Json &claims = token.claims;
    if (text(claims, "iss") != expected.issuer)
        refuse(QStringLiteral("it was issued by \"%1\", not by \"%2\".").arg(text(claims, "iss"), expected.issuer));
    QStringList audience;
    // "aud" may be a string or an array; any other type leaves the list empty, and the client
    // check below then refuses the token.
    if (const auto aud = claims.find("aud"); aud != claims.end() && aud->is_string())
        audience << platform::fromStd(aud->get<std::string>());
    else if (aud != claims.end() && aud->is_array())
        for (const Json &a : *aud)
            if (a.is_string())
                audience << platform::fromStd(a.get<std::string>());
    if (!audience.contains(expected.clientId))
        refuse(QStringLiteral("it is meant for another client."));
    const QString azp = text(claims, "azp");
    // With aud ["app", "other"] and no azp, the empty azp differs from "app", so a token shared
    // between several audiences must name this client in azp.
    if ((audience.size() > 1 || !azp.isEmpty()) && azp != expected.clientId)
        refuse(QStringLiteral("it was given to another client."));
    if (text(claims, "sub").isEmpty())
        refuse(QStringLiteral("it names no subject."));
    const auto exp = instant(claims, "exp");
    const auto iat = instant(claims, "iat");
    if (!exp || !iat)
        refuse(QStringLiteral("it has no lifetime."));
    // The tolerance applies on both sides: with 60 seconds and exp 1000, now 1060 passes and 1061
    // fails.
    if (expected.now > *exp + expected.tolerance)
        refuse(QStringLiteral("it has expired."));
    if (*iat > expected.now + expected.tolerance)
        refuse(QStringLiteral("it was issued in the future; is this computer's clock right?"));
    // Only a login sets a nonce; without one, any nonce claim, or none at all, passes.
    if (expected.nonce && text(claims, "nonce") != *expected.nonce)
        refuse(QStringLiteral("it does not answer this login (nonce)."));
    return claims;
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/json.h"

#include <QByteArray>
#include <QString>

// Checking the signature of a JSON Web Signature (RFC 7515) against a public JSON Web Key,
// as an OpenID provider's key set publishes them.
namespace platform::crypto {

// True when `signature` is a valid signature of `signingInput` made with the algorithm
// `alg` by the private half of `jwk`. Algorithms: RS256/384/512, PS256/384/512,
// ES256/384/512 (raw r||s as JWS gives it) and EdDSA (Ed25519, Ed448). A key of the wrong
// type for the algorithm, an unknown algorithm and "none" are never valid; a malformed key
// fails with platform::Error.
bool verifyJws(const QString &alg, const Json &jwk, const QByteArray &signingInput, const QByteArray &signature);

// Whether verifyJws knows the algorithm.
bool jwsAlgorithmSupported(const QString &alg);

} // namespace platform::crypto

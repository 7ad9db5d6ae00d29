// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/crypto_rsa.h"
#include "platform/json.h"

#include <QString>
#include <QCoroTask>
#include <memory>

namespace hallpass {

// The one RSA key pair of the process that DPoP proofs are signed with, and its public
// half as a JSON Web Key with "alg" "RS256". The pair lives until the login code clears
// it at logout or after a failed restore.
class DpopKeyManager {
public:
    DpopKeyManager(platform::crypto::RsaKeyPair keyPair, platform::Json publicJwk)
        : _keyPair(std::move(keyPair))
        , _publicJwk(std::move(publicJwk))
    {}

    const platform::crypto::RsaKeyPair &keyPair() const { return _keyPair; }
    const platform::Json &publicJwk() const { return _publicJwk; }

    // The key manager of the process; generates a 2048-bit pair off the event thread the
    // first time. Callers that ask while a pair is being generated get that same pair.
    static QCoro::Task<std::shared_ptr<DpopKeyManager>> getInstance();

    // Rebuilds the manager from stored PEM texts; it replaces the current one.
    static QCoro::Task<std::shared_ptr<DpopKeyManager>> restoreFromPem(const QString &privateKeyPem,
                                                                       const QString &publicKeyPem);

    // Forgets the current pair; the next getInstance generates a fresh one.
    static void clearInstance();

    // The public JWK of a PEM public key, with "alg" set to "RS256".
    static platform::Json publicJwkOf(const QString &publicKeyPem);

private:
    platform::crypto::RsaKeyPair _keyPair;
    platform::Json _publicJwk;
};

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <QCoroTask>
#include <memory>

// RSA on OpenSSL 3: key pairs as PEM text, the public key as a JSON Web Key, RS256.
namespace platform::crypto {

struct RsaKeyPair {
    QString publicKeyPem;  // SubjectPublicKeyInfo ("BEGIN PUBLIC KEY")
    QString privateKeyPem; // PKCS #8, unencrypted ("BEGIN PRIVATE KEY")
};

// A new key pair with the default public exponent (65537). Runs on the calling thread.
RsaKeyPair generateRsaKeyPair(int bits = 2048);
// The same, on the thread pool.
QCoro::Task<RsaKeyPair> generateRsaKeyPairAsync(int bits = 2048);

// {"kty": "RSA", "n": ..., "e": ...} of a public key PEM (either the generic or the
// RSA-specific form); never carries private members.
Json rsaPublicJwk(const QString &publicKeyPem);

// A parsed private key, for signing many times without parsing the PEM again.
class PrivateKey {
public:
    static PrivateKey fromPem(const QString &pem);
    QByteArray signRs256(const QByteArray &data) const;

private:
    std::shared_ptr<void> _key; // EVP_PKEY, freed by its deleter
};

// Checks an RS256 signature against a public key PEM.
bool verifyRs256(const QString &publicKeyPem, const QByteArray &data, const QByteArray &signature);

} // namespace platform::crypto

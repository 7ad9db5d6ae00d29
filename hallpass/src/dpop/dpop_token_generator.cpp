// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/dpop/dpop_token_generator.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/server_clock.h"
#include "hallpass/src/utils/logging.h"
#include "platform/crypto.h"
#include "platform/crypto_rsa.h"
#include "platform/errors.h"

#include <QHash>
#include <QUrl>
#include <chrono>

namespace hallpass {

namespace {

QByteArray encodeSegment(const platform::Json &value)
{
    return platform::crypto::base64Url(QByteArray::fromStdString(value.dump()));
}

// Parsing a PEM private key costs more than the signature itself; a session signs
// hundreds of proofs with one key. Only ever touched on the event thread.
const platform::crypto::PrivateKey &parsedPrivateKey(const QString &pem)
{
    static QHash<QString, platform::crypto::PrivateKey> cache;
    auto it = cache.find(pem);
    if (it == cache.end())
        it = cache.insert(pem, platform::crypto::PrivateKey::fromPem(pem));
    return it.value();
}

long long issuedAtSeconds()
{
    using namespace std::chrono;
    const long long ms = duration_cast<milliseconds>(ServerClock::now().time_since_epoch()).count();
    // Rounded to the nearest second, halves away from zero.
    return ms >= 0 ? (ms + 500) / 1000 : -((-ms + 500) / 1000);
}

} // namespace

QString DpopTokenGenerator::htu(const QString &url)
{
    QUrl parsed(url);
    QUrl out;
    out.setScheme(parsed.scheme().toLower());
    out.setHost(parsed.host().toLower());
    const int port = parsed.port();
    const int defaultPort = out.scheme() == QStringLiteral("https")  ? 443
                            : out.scheme() == QStringLiteral("http") ? 80
                                                                     : -1;
    if (port != -1 && port != defaultPort)
        out.setPort(port);
    out.setPath(parsed.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    return out.toString(QUrl::FullyEncoded);
}

QString DpopTokenGenerator::signingInput(const QString &accessToken, const QString &url, const QString &method,
                                         const platform::Json &publicJwk)
{
    platform::Json header;
    header["alg"] = "RS256";
    header["typ"] = "dpop+jwt";
    header["jwk"] = publicJwk;

    platform::Json claims;
    claims["htu"] = htu(url).toStdString();
    claims["htm"] = method.toUpper().toStdString();
    claims["jti"] = platform::crypto::uuidV4().toStdString();
    claims["iat"] = issuedAtSeconds();
    if (!accessToken.isEmpty())
        claims["ath"] = platform::crypto::base64Url(platform::crypto::sha256(accessToken.toLatin1())).toStdString();

    return QString::fromLatin1(QByteArray(encodeSegment(header) + '.' + encodeSegment(claims)));
}

QString DpopTokenGenerator::signRs256(const QString &signingInput, const QString &privateKeyPem)
{
    return QString::fromLatin1(
        platform::crypto::base64Url(parsedPrivateKey(privateKeyPem).signRs256(signingInput.toUtf8())));
}

QString DpopTokenGenerator::proof(const QString &accessToken, const QString &url, const QString &method,
                                  const DpopKeyManager &keyManager)
{
    qCDebug(lcDpopTokenGenerator).noquote()
        << QStringLiteral("[DpopTokenGenerator] Generating DPoP proof: ") + method + QLatin1Char(' ') + url;
    const QString input = signingInput(accessToken, url, method, keyManager.publicJwk());
    const auto e = keyManager.publicJwk().find("e");
    if (e == keyManager.publicJwk().end() || !e->is_string())
        throw platform::TypeError(QStringLiteral("The DPoP public key has no text member \"e\""));
    return input + QLatin1Char('.') + signRs256(input, keyManager.keyPair().privateKeyPem);
}

// Both are coroutines only so that callers can treat every credential step alike; the
// proof is built before the first suspension, so references in the arguments are safe.
QCoro::Task<QString> DpopTokenGenerator::generateForRequest(const QString &accessToken, const QString &url,
                                                            const QString &method, const DpopKeyManager &keyManager)
{
    co_return proof(accessToken, url, method, keyManager);
}

QCoro::Task<QString> DpopTokenGenerator::generateForTokenEndpoint(const DpopKeyManager &keyManager,
                                                                  const QString &tokenEndpoint)
{
    qCDebug(lcDpopTokenGenerator).noquote()
        << QStringLiteral("[DpopTokenGenerator] Generating DPoP token-endpoint proof for: ") + tokenEndpoint;
    co_return proof(QString(), tokenEndpoint, QStringLiteral("POST"), keyManager);
}

} // namespace hallpass

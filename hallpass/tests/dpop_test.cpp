// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "hallpass/src/dpop/server_clock.h"
#include "platform/crypto.h"
#include "platform/crypto_rsa.h"
#include "platform/errors.h"
#include "platform/wait.h"

#include <QTest>

using namespace hallpass;
using platform::Json;
using platform::waitForTask;

namespace {

struct DecodedProof {
    Json header;
    Json claims;
    QByteArray signingInput;
    QByteArray signature;
};

DecodedProof decode(const QString &proof)
{
    const QList<QByteArray> parts = proof.toLatin1().split('.');
    if (parts.size() != 3)
        throw platform::FormatError(QStringLiteral("not a compact JWS"));
    return {Json::parse(platform::crypto::fromBase64Url(parts[0]).toStdString()),
            Json::parse(platform::crypto::fromBase64Url(parts[1]).toStdString()), parts[0] + '.' + parts[1],
            platform::crypto::fromBase64Url(parts[2])};
}

QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

class DpopTest : public QObject {
    Q_OBJECT
    std::shared_ptr<DpopKeyManager> _keys;

private Q_SLOTS:
    void initTestCase()
    {
        // Two callers while the pair is being generated share it.
        auto first = DpopKeyManager::getInstance();
        auto second = DpopKeyManager::getInstance();
        _keys = waitForTask(first);
        QCOMPARE(waitForTask(second).get(), _keys.get());
        QCOMPARE(waitForTask(DpopKeyManager::getInstance()).get(), _keys.get());
    }

    void publicJwkHasAlgAndNoPrivateMembers()
    {
        QCOMPARE(keysOf(_keys->publicJwk()),
                 (QStringList{QStringLiteral("kty"), QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("alg")}));
        QVERIFY(_keys->publicJwk()["alg"] == "RS256");
        QVERIFY(_keys->keyPair().privateKeyPem.startsWith(QStringLiteral("-----BEGIN PRIVATE KEY-----")));
    }

    void restoreFromPemGivesTheSameKey()
    {
        auto restored =
            waitForTask(DpopKeyManager::restoreFromPem(_keys->keyPair().privateKeyPem, _keys->keyPair().publicKeyPem));
        QVERIFY(restored->publicJwk() == _keys->publicJwk());
        QCOMPARE(waitForTask(DpopKeyManager::getInstance()).get(), restored.get());
        const DecodedProof proof = decode(waitForTask(DpopTokenGenerator::generateForRequest(
            QStringLiteral("t"), QStringLiteral("https://pod.example/a"), QStringLiteral("GET"), *restored)));
        QVERIFY(platform::crypto::verifyRs256(_keys->keyPair().publicKeyPem, proof.signingInput, proof.signature));

        DpopKeyManager::clearInstance();
        auto fresh = waitForTask(DpopKeyManager::getInstance());
        QVERIFY(fresh->publicJwk() != _keys->publicJwk());
    }

    void proofHeaderAndClaimsInOrder()
    {
        // The access token of RFC 9449's worked example, whose "ath" the RFC gives.
        const QString token = QStringLiteral("Kz~8mXK1EalYznwH-LC-1fBAo.4Ljp~zsPE_NeO.gxU");
        const QString proof = waitForTask(DpopTokenGenerator::generateForRequest(
            token, QStringLiteral("https://pod.example/alice/data/feeds.ttl"), QStringLiteral("put"), *_keys));
        const DecodedProof p = decode(proof);
        QVERIFY(!proof.contains(QLatin1Char('=')));
        QCOMPARE(keysOf(p.header), (QStringList{QStringLiteral("alg"), QStringLiteral("typ"), QStringLiteral("jwk")}));
        QVERIFY(p.header["alg"] == "RS256");
        QVERIFY(p.header["typ"] == "dpop+jwt");
        QVERIFY(p.header["jwk"] == _keys->publicJwk());
        QCOMPARE(keysOf(p.claims), (QStringList{QStringLiteral("htu"), QStringLiteral("htm"), QStringLiteral("jti"),
                                                QStringLiteral("iat"), QStringLiteral("ath")}));
        QVERIFY(p.claims["htm"] == "PUT");
        QVERIFY(p.claims["ath"] == "fUHyO2r2Z3DZ53EsNrWBb0xWXoaNy59IiKCAqksmQEo");
        const long long now = QDateTime::currentSecsSinceEpoch();
        QVERIFY(qAbs(p.claims["iat"].get<long long>() - now) <= 1);
        // Compact JSON: the encoded segments decode to exactly what a compact dump gives.
        QCOMPARE(platform::crypto::fromBase64Url(p.signingInput.split('.')[1]),
                 QByteArray::fromStdString(p.claims.dump()));
        QVERIFY(platform::crypto::verifyRs256(_keys->keyPair().publicKeyPem, p.signingInput, p.signature));
    }

    void tokenEndpointAndEmptyTokenHaveNoAth()
    {
        const DecodedProof endpoint = decode(waitForTask(
            DpopTokenGenerator::generateForTokenEndpoint(*_keys, QStringLiteral("https://idp.example/.oidc/token"))));
        QVERIFY(endpoint.claims["htm"] == "POST");
        QVERIFY(!endpoint.claims.contains("ath"));
        const DecodedProof empty = decode(waitForTask(DpopTokenGenerator::generateForRequest(
            QString(), QStringLiteral("https://idp.example/x"), QStringLiteral("GET"), *_keys)));
        QCOMPARE(keysOf(empty.claims), (QStringList{QStringLiteral("htu"), QStringLiteral("htm"), QStringLiteral("jti"),
                                                    QStringLiteral("iat")}));
    }

    void twoProofsDifferInJtiAndBothVerify()
    {
        const QString url = QStringLiteral("https://pod.example/a");
        const DecodedProof a =
            decode(DpopTokenGenerator::proof(QStringLiteral("t"), url, QStringLiteral("GET"), *_keys));
        const DecodedProof b =
            decode(DpopTokenGenerator::proof(QStringLiteral("t"), url, QStringLiteral("GET"), *_keys));
        QVERIFY(a.claims["jti"] != b.claims["jti"]);
        QVERIFY(platform::crypto::verifyRs256(_keys->keyPair().publicKeyPem, a.signingInput, a.signature));
        QVERIFY(platform::crypto::verifyRs256(_keys->keyPair().publicKeyPem, b.signingInput, b.signature));
    }

    void htu_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("htu");
        QTest::newRow("query and fragment dropped")
            << QStringLiteral("https://pod.example/a/b.ttl?x=1#frag") << QStringLiteral("https://pod.example/a/b.ttl");
        QTest::newRow("default https port dropped")
            << QStringLiteral("https://pod.example:443/a") << QStringLiteral("https://pod.example/a");
        QTest::newRow("default http port dropped")
            << QStringLiteral("http://localhost:80/a") << QStringLiteral("http://localhost/a");
        QTest::newRow("other port kept") << QStringLiteral("http://localhost:3000/alice/")
                                         << QStringLiteral("http://localhost:3000/alice/");
        QTest::newRow("user information dropped, case folded")
            << QStringLiteral("HTTPS://user:pw@Pod.Example/Alice") << QStringLiteral("https://pod.example/Alice");
        QTest::newRow("encoded path kept as written")
            << QStringLiteral("https://pod.example/a%20b/c") << QStringLiteral("https://pod.example/a%20b/c");
    }
    void htu()
    {
        QFETCH(QString, url);
        QFETCH(QString, htu);
        QCOMPARE(DpopTokenGenerator::htu(url), htu);
        const DecodedProof p = decode(DpopTokenGenerator::proof(QString(), url, QStringLiteral("get"), *_keys));
        QVERIFY(p.claims["htu"] == htu.toStdString());
        QVERIFY(p.claims["htm"] == "GET");
    }

    void brokenKeysFailTheProof()
    {
        Json noE = _keys->publicJwk();
        noE.erase("e");
        DpopKeyManager withoutE(_keys->keyPair(), noE);
        QVERIFY_THROWS_EXCEPTION(platform::TypeError, DpopTokenGenerator::proof(QString(), QStringLiteral("https://a/"),
                                                                                QStringLiteral("GET"), withoutE));
        Json numericE = _keys->publicJwk();
        numericE["e"] = 65537;
        DpopKeyManager withNumericE(_keys->keyPair(), numericE);
        QVERIFY_THROWS_EXCEPTION(platform::TypeError, DpopTokenGenerator::proof(QString(), QStringLiteral("https://a/"),
                                                                                QStringLiteral("GET"), withNumericE));
        DpopKeyManager badPem({_keys->keyPair().publicKeyPem, QStringLiteral("garbage")}, _keys->publicJwk());
        QVERIFY_THROWS_EXCEPTION(platform::Error, DpopTokenGenerator::proof(QString(), QStringLiteral("https://a/"),
                                                                            QStringLiteral("GET"), badPem));
        QVERIFY_THROWS_EXCEPTION(platform::Error, waitForTask(DpopKeyManager::restoreFromPem(
                                                      QStringLiteral("x"), QStringLiteral("not a public key"))));
    }
};

QTEST_GUILESS_MAIN(DpopTest)
#include "dpop_test.moc"

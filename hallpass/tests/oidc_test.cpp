// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/id_token.h"
#include "hallpass/src/auth/loopback_listener.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/auth/web_id_utils.h"
#include "platform/crypto.h"
#include "platform/crypto_rsa.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QTcpServer>
#include "platform/http_client.h"
#include <QTest>

using namespace hallpass;
using platform::Json;
using platform::waitForTask;
using namespace std::chrono;

namespace {

const platform::crypto::RsaKeyPair &providerKey()
{
    // A function-local static, so the 2048-bit key is generated only on the first call and then
    // shared by every test row; both the signing side (signedToken) and the verifying side (jwks)
    // draw on this one pair.
    static const auto pair = platform::crypto::generateRsaKeyPair(2048);
    return pair;
}

// Serialises the JSON to text and base64url-encodes it, which is how each of the first two
// segments of a compact JWT is formed.
QByteArray encode(const Json &part) { return platform::crypto::base64Url(QByteArray::fromStdString(part.dump())); }

// Produces the three-segment form "header.claims.signature", where the RS256 signature covers the
// first two encoded segments joined by a dot. The key is passed in, so the "stranger" row can sign
// with a key the provider does not publish.
QString signedToken(const Json &header, const Json &claims, const QString &privateKeyPem)
{
    const QByteArray input = encode(header) + '.' + encode(claims);
    const QByteArray signature = platform::crypto::PrivateKey::fromPem(privateKeyPem).signRs256(input);
    return QString::fromLatin1(input + '.' + platform::crypto::base64Url(signature));
}

// The provider's key set holds one key with kid "k1", matching the good token's header; the "kid"
// row changes the header to "k2" so no listed key applies.
Json jwks()
{
    Json key = platform::crypto::rsaPublicJwk(providerKey().publicKeyPem);
    key["kid"] = "k1";
    key["use"] = "sig";
    return Json{{"keys", Json::array({key})}};
}

// The validator's clock is pinned to this instant, and the claims below are written as offsets
// from the same number, so expiry and issue-time checks do not depend on the real clock.
const platform::Instant now = platform::Instant(seconds(1'800'000'000));

} // namespace

class OidcTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row spoils one thing of a good ID token; the good one passes.
    void idTokenChecks_data()
    {
        // "spoil" picks the one change made to the good token below; "refusal" is the text
        // expected after the fixed refusal prefix.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("good") << QString() << QString();
        // Expired 50 s ago is still inside the 60 s tolerance passed in the expectations, so it is
        // accepted; 61 s in the next row is one second past it.
        QTest::newRow("expired within the tolerance") << "exp-50" << QString();
        QTest::newRow("expired") << "exp-61"
                                 << "it has expired.";
        // 61 s ahead of the pinned clock exceeds the same 60 s tolerance in the other direction.
        QTest::newRow("issued in the future") << "iat+61"
                                              << "it was issued in the future; is this computer's clock right?";
        // Numbers past any calendar: converted unclamped they wrapped to the distant past.
        QTest::newRow("expires after any calendar") << "exp=1e300" << QString();
        // Both huge values must be handled: a far-future exp is accepted, while a far-future iat
        // is refused as issued in the future.
        QTest::newRow("issued after any calendar") << "iat=1e300"
                                                   << "it was issued in the future; is this computer's clock right?";
        QTest::newRow("alg none") << "none"
                                  << "it is not signed.";
        // The token is still really signed with RS256, so the refusal comes from the header's
        // algorithm not being in the allowed list {RS256, ES256}.
        QTest::newRow("alg not listed") << "RS512"
                                        << "it is signed with RS512, which the provider does not list.";
        QTest::newRow("signed by another key") << "stranger"
                                               << "its signature does not match the provider's keys.";
        // An unknown kid yields the same message as a foreign key: in both cases no published key
        // verifies the signature.
        QTest::newRow("unknown kid") << "kid"
                                     << "its signature does not match the provider's keys.";
        QTest::newRow("other issuer") << "iss"
                                      << "it was issued by \"https://evil.example/\", not by \"https://idp.example/\".";
        QTest::newRow("other audience") << "aud"
                                        << "it is meant for another client.";
        // The audience list contains this client, yet with more than one audience and no azp claim
        // the token is still refused.
        QTest::newRow("two audiences, no azp") << "aud2"
                                               << "it was given to another client.";
        QTest::newRow("other nonce") << "nonce"
                                     << "it does not answer this login (nonce).";
        // "not.a-token" has only two segments, so it fails before any claim is checked.
        QTest::newRow("not a token") << "garbage"
                                     << "it is not a signed token (Invalid token).";
    }
    void idTokenChecks()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, refusal);
        Json header{{"alg", "RS256"}, {"typ", "JWT"}, {"kid", "k1"}};
        Json claims{{"iss", "https://idp.example/"},
                    {"aud", "client-1"},
                    {"sub", "https://alice.example/card#me"},
                    {"nonce", "n-1"},
                    {"iat", 1'800'000'000 - 10},
                    {"exp", 1'800'000'000 + 3600}};
        QString key = providerKey().privateKeyPem;
        // At most one branch applies per row; the good row matches none and keeps every claim as
        // built above.
        if (spoil == u"exp-50")
            claims["exp"] = 1'800'000'000 - 50;
        else if (spoil == u"exp-61")
            claims["exp"] = 1'800'000'000 - 61;
        else if (spoil == u"iat+61")
            claims["iat"] = 1'800'000'000 + 61;
        else if (spoil == u"exp=1e300")
            claims["exp"] = 1e300;
        else if (spoil == u"iat=1e300")
            claims["iat"] = 1e300;
        else if (spoil == u"none" || spoil == u"RS512")
            header["alg"] = spoil.toStdString();
        else if (spoil == u"stranger")
            key = platform::crypto::generateRsaKeyPair(2048).privateKeyPem;
        else if (spoil == u"kid")
            header["kid"] = "k2";
        else if (spoil == u"iss")
            claims["iss"] = "https://evil.example/";
        else if (spoil == u"aud")
            claims["aud"] = "client-2";
        else if (spoil == u"aud2")
            claims["aud"] = Json::array({"client-1", "client-2"});
        else if (spoil == u"nonce")
            claims["nonce"] = "n-2";
        // Signing happens after the edits, so every spoiled token except "stranger" carries a
        // valid signature over its altered content.
        QString token = signedToken(header, claims, key);
        if (spoil == u"none")
            token = token.left(token.lastIndexOf(QLatin1Char('.')) + 1); // no signature at all
        if (spoil == u"garbage")
            token = QStringLiteral("not.a-token");
        // Issuer, client id, nonce, allowed algorithms, clock tolerance and current time, in that
        // order.
        const IdTokenExpectations expected{QStringLiteral("https://idp.example/"),
                                           QStringLiteral("client-1"),
                                           QStringLiteral("n-1"),
                                           {QStringLiteral("RS256"), QStringLiteral("ES256")},
                                           seconds(60),
                                           now};
        // Exactly one branch must hold: an accepted token is only allowed when no refusal is
        // expected, and a refused one must carry exactly the expected message.
        try {
            const Json accepted = validateIdToken(token, jwks(), expected);
            QVERIFY2(refusal.isEmpty(), "accepted a token that must be refused");
            QCOMPARE(accepted["sub"].get<std::string>(), std::string("https://alice.example/card#me"));
        } catch (const SolidAuthException &e) {
            QCOMPARE(e.message(), QStringLiteral("The identity provider's ID token was refused: ") + refusal);
        }
    }

    void issuerDiscovery_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("issuer"); // %1: the server's origin
        QTest::addColumn<QString>("failure");
        QTest::newRow("JSON-LD @id") << 200
                                     << QByteArray("[{\"@id\":\"x\",\"http://www.w3.org/ns/solid/"
                                                   "terms#oidcIssuer\":[{\"@id\":\"https://idp.example/\"}]}]")
                                     << "https://idp.example/" << QString();
        QTest::newRow("JSON-LD @value, one object")
            << 200
            << QByteArray("{\"http://www.w3.org/ns/solid/terms#oidcIssuer\":[{\"@value\":\"https://v.example/\"}]}")
            << "https://v.example/" << QString();
        QTest::newRow("Turtle") << 200 << QByteArray("<#me> SOLID:oidcIssuer   <https://t.example/> .")
                                << "https://t.example/" << QString();
        // With no oidcIssuer in the profile, getIssuer falls back to the WebID's own origin.
        QTest::newRow("nothing: the origin") << 200 << QByteArray("<#me> a <#Person> .") << "%1" << QString();
        QTest::newRow("401") << 401 << QByteArray() << QString()
                             << "SolidAuthDiscoveryException(%1/card): Failed to fetch WebID profile: HTTP 401";
    }
    void issuerDiscovery()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, issuer);
        QFETCH(QString, failure);
        platform::testing::TestHttpServer server;
        // Every body is served as text/turtle, including the JSON-LD ones, so the issuer must be
        // found whatever the declared type.
        server.route("/card", status, body, "text/turtle");
        // chopped(1) drops the trailing slash of the server URL, leaving the bare origin that "%1"
        // in the data stands for.
        const QString origin = server.url().toString().chopped(1);
        try {
            QCOMPARE(waitForTask(WebIdUtils::getIssuer(origin + QStringLiteral("/card"))), issuer.arg(origin));
            QVERIFY(failure.isEmpty());
        } catch (const SolidAuthException &e) {
            QCOMPARE(e.toString(), failure.arg(origin));
        }
    }

    // The listener answers only its own path and state, then closes after the one redirect.
    void loopbackListener()
    {
        // Binding to port 0 lets the system pick a free port; closing the probe frees it for the
        // listener.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        LoopbackListener listener(QUrl(QStringLiteral("http://localhost:%1/redirect.html").arg(port)),
                                  QStringLiteral("s-1"));
        // Returns the HTTP status, or 0 when the connection fails, which is how a closed listener
        // shows.
        const auto get = [port](const QByteArray &target) {
            platform::HttpRequest request;
            request.url = QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port) + target);
            request.deadline = seconds(5);
            try {
                return waitForTask(platform::httpSend(request)).status;
            } catch (const platform::Error &) {
                return 0; // nobody listening
            }
        };
        // Waiting starts before any request, so the listener is accepting when the first GET
        // arrives.
        auto waiting = listener.waitForRedirect();
        QCOMPARE(get("/other?code=c&state=s-1"), 404);
        // A matching path with the wrong state is rejected with 400 and, as the next check shows,
        // does not end the wait.
        QCOMPARE(get("/redirect.html?code=c&state=planted"), 400);
        QVERIFY(listener.isListening());
        // The percent-encoded "%20" must come back decoded as a space in the returned query.
        QCOMPARE(get("/redirect.html?code=the%20code&state=s-1"), 200);
        const auto query = waitForTask(waiting);
        QVERIFY(query);
        QCOMPARE(query->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), QStringLiteral("the code"));
        QVERIFY(!listener.isListening());
        // After the one accepted redirect the port is closed, so the connection fails and get
        // returns 0.
        QCOMPARE(get("/redirect.html?code=c&state=s-1"), 0);

        // Reuses the same port, which is free again now that the first listener has closed.
        LoopbackListener cancelled(QUrl(QStringLiteral("http://localhost:%1/redirect.html").arg(port)),
                                   QStringLiteral("s-2"));
        auto never = cancelled.waitForRedirect();
        cancelled.cancel();
        // Cancelling resolves the pending wait with an empty result instead of leaving it
        // unresolved.
        QVERIFY(!waitForTask(never));
    }
};

QTEST_GUILESS_MAIN(OidcTest)
#include "oidc_test.moc"

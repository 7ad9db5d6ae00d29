// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/utils/key_files.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/turtle.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/tests/test_helpers.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "platform/crypto_rsa.h"
#include "platform/http_client.h"
#include "platform/json.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QTcpServer>
#include <QTest>

using namespace cairn;
using hallpass::DpopKeyManager;
using hallpass::DpopTokenGenerator;
using platform::HttpResponse;
using platform::Json;
using platform::waitForTask;

namespace {

// Waits for the response of one request through testing::sendAndWait; with the defaults it sends
// no extra headers and an empty body.
HttpResponse send(const QByteArray &method, const QString &url,
                  const QList<QPair<QByteArray, QByteArray>> &headers = {}, const QByteArray &body = {})
{
    return testing::sendAndWait(method, url, headers, body);
}

} // namespace

// Account creation, password change, DPoP-bound access and our Turtle, all against a
// real Community Solid Server on loopback. The slots build on each other in order: the
// account of the first one is used by the rest.
class SolidServerTest : public QObject {
    Q_OBJECT
    testing::CssServer _css;
    // Filled in by earlier slots: the pod and WebID by createAccountWithPod, the token by
    // tokenWithClientCredentials. Later slots check that these are not empty, because they depend
    // on that order.
    QString _podUrl, _webId, _accessToken;
    // Holds the key that the access token was obtained with. podRequest signs every proof with
    // this same key.
    std::shared_ptr<DpopKeyManager> _keys;
    // The account made in createAccountWithPod. sameEmailTwice and tokenWithClientCredentials
    // reuse these credentials.
    const QString _email = QStringLiteral("alice@example.org"), _password = QStringLiteral("alice-password-1");

    QString base() const { return _css.baseUrl(); }

    // Makes a new DPoP proof for each call, for this exact method and URL. The rows of
    // proofsGuardAPrivateResource show that a proof made for another method or address gets a 401.
    HttpResponse podRequest(const QByteArray &method, const QString &url, const QByteArray &body = {},
                            const QByteArray &contentType = "text/turtle")
    {
        const QString proof =
            waitForTask(DpopTokenGenerator::generateForRequest(_accessToken, url, QString::fromLatin1(method), *_keys));
        QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "DPoP " + _accessToken.toLatin1()},
                                                     {"DPoP", proof.toLatin1()}};
        // Only a PUT carries a body, so it gets the Content-Type header. Every other method asks
        // for Turtle through Accept instead.
        if (method == "PUT")
            headers.append({QByteArray("Content-Type"), contentType});
        else
            headers.append({QByteArray("Accept"), "text/turtle"});
        return send(method, url, headers, body);
    }

private Q_SLOTS:
    // If the server fails to start, the thrown platform::Error becomes a QFAIL carrying the
    // error's text, not an uncaught exception, and no slot runs.
    void initTestCase()
    {
        setAppDirName(QStringLiteral("tidings"));
        try {
            _css.start();
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
    }

    // Runs once, after every slot, so each slot shares the same server and its accounts.
    void cleanupTestCase() { _css.stop(); }

    // With base() ending in a slash, the pod is "<base>alice/" and the WebID is
    // "<base>alice/profile/card#me". The asserts below rely on exactly that shape.
    void createAccountWithPod()
    {
        const auto pod = waitForTask(createCssAccount(_email, _password, QStringLiteral("alice"), base()));
        QCOMPARE(pod, std::optional(base() + QStringLiteral("alice/")));
        _podUrl = *pod;
        _webId = _podUrl + QStringLiteral("profile/card#me");
        // The server's own Turtle (prefixes, "a", a relative subject) reads as expected.
        const HttpResponse card = send("GET", _webId, {{"Accept", "text/turtle"}});
        QCOMPARE(card.status, 200);
        const ParsedTripleMap profile = turtleToTripleMap(QString::fromUtf8(card.body));
        QVERIFY2(profile.contains(_webId), card.body.constData());
        // The parsed map keeps a list of objects for each predicate. The profile must name exactly
        // one issuer, and it must equal base() with its trailing slash.
        QCOMPARE(*profile.find(_webId)->find(QStringLiteral("http://www.w3.org/ns/solid/terms#oidcIssuer")),
                 QStringList{base()});
        QCOMPARE(*profile.find(_webId)->find(ns::rdfType), QStringList{ns::foaf + QStringLiteral("Person")});
        // passwordLogin returns a pair whose first member is the HTTP status. A 200 shows that the
        // new password logs in.
        QCOMPARE(_css.passwordLogin(_email, _password).first, 200);
        // Without a pod name the account and the login are made, and no address comes back.
        QCOMPARE(
            waitForTask(createCssAccount(QStringLiteral("nopod@example.org"), _password, QString(), base().chopped(1))),
            std::optional<QString>());
        QCOMPARE(_css.passwordLogin(QStringLiteral("nopod@example.org"), _password).first, 200);
    }

    // The error message ends with the server address exactly as it was passed in, here base().
    void sameEmailTwice()
    {
        QVERIFY(!_podUrl.isEmpty());
        QCOMPARE(errorOf([&] {
                     waitForTask(
                         createCssAccount(_email, QStringLiteral("other-password"), QStringLiteral("alice2"), base()));
                 }),
                 QStringLiteral("CssEmailAlreadyRegisteredException: An account with email \"alice@example.org\" is "
                                "already registered on ")
                     + base());
    }

    void serversWithoutTheApi_data()
    {
        QTest::addColumn<QByteArray>("status"); // what the stand-in's index answers; empty: use the real server
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // %1 is the index address
        // A path on the real server that does not exist: its account index answers 401.
        QTest::newRow("a path of the real server without the API")
            << QByteArray() << QByteArray()
            << QStringLiteral("CssAccountApiNotSupportedException: The server does not expose the CSS account API "
                              "(HTTP 401 for %1)");
        QTest::newRow("index 404") << QByteArray("404") << QByteArray("{}")
                                   << QStringLiteral("CssAccountApiNotSupportedException: The server does not expose "
                                                     "the CSS account API (HTTP 404 for %1)");
        QTest::newRow("not JSON")
            << QByteArray("200") << QByteArray("<html>")
            << QStringLiteral("CssAccountApiNotSupportedException: Unexpected response from the account API at %1");
        QTest::newRow("controls without account")
            << QByteArray("200") << QByteArray("{\"controls\":{}}")
            << QStringLiteral("CssAccountApiNotSupportedException: Unexpected response from the account API at %1");
        QTest::newRow("no create control")
            << QByteArray("200") << QByteArray("{\"controls\":{\"account\":{}}}")
            << QStringLiteral("CssAccountApiNotSupportedException: The server's account API does not support account "
                              "creation (CSS v7+ is required)");
        QTest::newRow("nobody listening")
            << QByteArray("none") << QByteArray()
            << QStringLiteral("CssAccountApiNotSupportedException: Could not reach the account API at %1");
    }
    void serversWithoutTheApi()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        platform::testing::TestHttpServer standIn;
        // By default the real server is used under a path that has no account API, so the index
        // becomes "<base>no/such/place/.account/".
        QString server = base() + QStringLiteral("no/such/place");
        if (status == "none") {
            // Asks the OS for a free port by listening on port 0. The probe is destroyed when this
            // block ends, so connections to that port are refused.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            server = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        } else if (!status.isEmpty()) {
            standIn.route("/.account/", status.toInt(), body, "application/json");
            server = standIn.url().toString();
        }
        const QString index =
            (server.endsWith(QLatin1Char('/')) ? server : server + QLatin1Char('/')) + QStringLiteral(".account/");
        QCOMPARE(errorOf([&] {
                     waitForTask(
                         createCssAccount(QStringLiteral("x@example.org"), _password, QStringLiteral("x"), server));
                 }),
                 QString(expected).replace(QStringLiteral("%1"), index));
        if (expected.contains(QStringLiteral("support account creation")))
            return; // the password change reads another control
        // For every row except the creation-control one, the password change must fail with the
        // same message as account creation.
        QCOMPARE(errorOf([&] {
                     waitForTask(changeCssAccountPassword(QStringLiteral("x@example.org"), QStringLiteral("n"),
                                                          _password, server));
                 }),
                 QString(expected).replace(QStringLiteral("%1"), index));
    }

    // Uses a second account, so alice's password stays as it is for the later slots.
    void changePassword()
    {
        const QString email = QStringLiteral("bob@example.org"), first = QStringLiteral("bob-password-1"),
                      second = QStringLiteral("bob-password-2");
        waitForTask(createCssAccount(email, first, QStringLiteral("bob"), base()));
        // The login is found whatever the case of the email as typed.
        waitForTask(changeCssAccountPassword(QStringLiteral("Bob@Example.org"), second, first, base()));
        // After the change the old password is refused with 403, and only the new one logs in.
        QCOMPARE(_css.passwordLogin(email, first).first, 403);
        QCOMPARE(_css.passwordLogin(email, second).first, 200);

        QCOMPARE(errorOf([&] {
                     waitForTask(changeCssAccountPassword(email, QStringLiteral("bob-password-3"), first, base()));
                 }),
                 QStringLiteral("CssWrongCredentialsException: The email or current password is incorrect"));
        // An unknown email gets the same message as a wrong current password.
        QCOMPARE(errorOf([&] {
                     waitForTask(changeCssAccountPassword(QStringLiteral("nobody@example.org"), first, second, base()));
                 }),
                 QStringLiteral("CssWrongCredentialsException: The email or current password is incorrect"));
        // Neither failed attempt above changed the stored password.
        QCOMPARE(_css.passwordLogin(email, second).first, 200);
    }

    // A DPoP-bound token from the account's client credentials, with our proof at the
    // token endpoint.
    void tokenWithClientCredentials()
    {
        QVERIFY(!_podUrl.isEmpty());
        // This key manager is the one podRequest signs with, so it must be kept in _keys.
        _keys = waitForTask(DpopKeyManager::getInstance());
        // Gets client credentials for alice's WebID, then exchanges them at the token endpoint for
        // a token bound to _keys.
        _accessToken = _css.dpopAccessToken(_css.clientCredentials(_email, _password, _webId), *_keys);
        QVERIFY(!_accessToken.isEmpty());
    }

    void proofsGuardAPrivateResource_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("status");
        QTest::newRow("proof for this request") << QStringLiteral("good") << 200;
        QTest::newRow("no proof") << QStringLiteral("no proof") << 401;
        QTest::newRow("proof for another method") << QStringLiteral("method") << 401;
        QTest::newRow("proof for another address") << QStringLiteral("address") << 401;
        QTest::newRow("no credentials at all") << QStringLiteral("anonymous") << 401;
    }
    // Each data row calls this function again. The private document is written only on the first
    // call, and every row then reads it with a different set of headers.
    void proofsGuardAPrivateResource()
    {
        QFETCH(QString, variant);
        QFETCH(int, status);
        QVERIFY(!_accessToken.isEmpty());
        const QString url = _podUrl + QStringLiteral("tidings/data/private.ttl");
        const QByteArray content = "<#it> <http://purl.org/dc/terms/title> \"private\" .\n";
        // A function-local static persists across the data rows, so the PUT happens once. A status
        // of 201 or 205 counts as the server accepting the write.
        static bool written = false;
        if (!written) {
            const HttpResponse put = podRequest("PUT", url, content);
            QVERIFY2(put.status == 201 || put.status == 205, put.body.constData());
            written = true;
        }
        // "address" signs the proof for other.ttl and "method" signs it for PUT. In both cases the
        // GET below goes to url, so the proof does not match the request.
        const QString proofUrl =
            variant == QStringLiteral("address") ? _podUrl + QStringLiteral("tidings/data/other.ttl") : url;
        const QString proofMethod = variant == QStringLiteral("method") ? QStringLiteral("PUT") : QStringLiteral("GET");
        const QString proof =
            waitForTask(DpopTokenGenerator::generateForRequest(_accessToken, proofUrl, proofMethod, *_keys));
        QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "text/turtle"}};
        // "anonymous" sends neither header. "no proof" sends the Authorization header only. Every
        // other variant sends both headers.
        if (variant != QStringLiteral("anonymous"))
            headers.append({QByteArray("Authorization"), "DPoP " + _accessToken.toLatin1()});
        if (variant != QStringLiteral("anonymous") && variant != QStringLiteral("no proof"))
            headers.append({QByteArray("DPoP"), proof.toLatin1()});
        const HttpResponse got = send("GET", url, headers);
        QCOMPARE(got.status, status);
        // A successful read must return exactly the bytes that were written.
        if (status == 200)
            QCOMPARE(got.body, content);
    }

    // Every kind of Turtle document we write is accepted by the server and reads back to
    // the same map.
    void turtleDocumentsRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("turtle");
        // Only the encrypted-file row sets key and plain. The other rows leave them empty, and the
        // function skips decryption for those rows.
        QTest::addColumn<QByteArray>("key"); // for the encrypted file
        QTest::addColumn<QString>("plain");

        setAppDirName(QStringLiteral("tidings"));
        // Built from base(), not _podUrl, because data functions run before their test. It matches
        // the pod that createAccountWithPod asserted.
        const QString pod = base() + QStringLiteral("alice/");
        const QString feeds = QStringLiteral("tidings/data/feeds.ttl");
        const QByteArray fileKey = genRandIndividualKey();
        // Non-ASCII text and an escaped newline check that UTF-8 survives encryption, Turtle and
        // the server unchanged.
        const QString plain =
            QStringLiteral("{\"feeds\":[\"https://example.org/rss\"],\"title\":\"Ünïcødé “news” 水 😀\\n\"}");
        // The ciphertext is made with a fresh IV and key, for the file's full URL. The same
        // fileKey goes into the key column so the test can decrypt it.
        QTest::newRow("encrypted file") << feeds << getEncTTLStr(plain, pod + feeds, genRandIV(), fileKey) << fileKey
                                        << plain;

        // Derives keys from a passphrase and a random salt. The private key PEM is encrypted in
        // CBC mode under the derived master key, and the IV and salt are stored as Base64.
        const QByteArray salt = genRandSalt();
        const DerivedKeys derived = deriveKeysNow(QStringLiteral("security key"), salt);
        const QByteArray iv = genRandIV();
        const platform::crypto::RsaKeyPair pair = platform::crypto::generateRsaKeyPair(2048);
        const EncKeyFile encKeys{derived.verificationKey,
                                 encryptData(pair.privateKeyPem, derived.masterKey, iv, AesMode::Cbc),
                                 QString::fromLatin1(iv.toBase64()), QString::fromLatin1(salt.toBase64()), 2};
        QTest::newRow("enc-keys.ttl") << getEncKeyPath() << encKeyFileTurtle(pod + getEncKeyPath(), encKeys)
                                      << QByteArray() << QString();

        // Keyed by the file's full URL. Each record holds the relative path and the file key,
        // wrapped under the master key with its own IV.
        IndKeyMap records;
        const QByteArray wrapIv = genRandIV();
        records[pod + feeds] = {
            feeds, wrapIndividualKey(fileKey, derived.masterKey, wrapIv), QString::fromLatin1(wrapIv.toBase64()), {}};
        QTest::newRow("ind-keys.ttl") << getIndKeyPath() << indKeyFileTurtle(pod + getIndKeyPath(), records)
                                      << QByteArray() << QString();
        QTest::newRow("public-key.ttl") << getPubKeyPath()
                                        << publicKeyFileTurtle(pod + getPubKeyPath(), pair.publicKeyPem) << QByteArray()
                                        << QString();

        // An access control document for feeds.ttl that gives the profile's WebID Read, Write and
        // Control. It is written with acl and foaf prefixes.
        const QString aclUrl = pod + feeds + QStringLiteral(".acl");
        TripleMap acl;
        auto &owner = acl[aclUrl + QStringLiteral("#owner")];
        owner[ns::rdfType] = {TurtleObject::iri(ns::acl + QStringLiteral("Authorization"))};
        owner[ns::acl + QStringLiteral("agent")] = {TurtleObject::iri(pod + QStringLiteral("profile/card#me"))};
        owner[ns::acl + QStringLiteral("accessTo")] = {TurtleObject::iri(pod + feeds)};
        owner[ns::acl + QStringLiteral("mode")] = {TurtleObject::iri(ns::acl + QStringLiteral("Read")),
                                                   TurtleObject::iri(ns::acl + QStringLiteral("Write")),
                                                   TurtleObject::iri(ns::acl + QStringLiteral("Control"))};
        QTest::newRow("access control") << feeds + QStringLiteral(".acl")
                                        << tripleMapToTurtle(acl, {{QStringLiteral("acl"), ns::acl},
                                                                   {QStringLiteral("foaf"), ns::foaf}})
                                        << QByteArray() << QString();
    }
    // The Turtle is parsed before it is sent. The non-empty check makes sure the final map
    // comparison actually compares triples.
    void turtleDocumentsRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QString, turtle);
        QFETCH(QByteArray, key);
        QFETCH(QString, plain);
        QVERIFY(!_accessToken.isEmpty());
        const QString url = _podUrl + path;
        const ParsedTripleMap sent = turtleToTripleMap(turtle);
        QVERIFY(!sent.empty());

        const HttpResponse put = podRequest("PUT", url, turtle.toUtf8());
        QVERIFY2(put.status == 201 || put.status == 205, put.body.constData());
        const HttpResponse got = podRequest("GET", url);
        QCOMPARE(got.status, 200);
        // The parsed maps are compared, not the text, so how the server spells the same triples
        // does not matter.
        QVERIFY(turtleToTripleMap(QString::fromUtf8(got.body)) == sent);

        // For the encrypted row, the ciphertext and IV are read back out of the server's Turtle.
        // The decrypted bytes must equal the original plain text.
        if (!key.isEmpty()) {
            const auto file = readEncryptedFile(url, QString::fromUtf8(got.body));
            QVERIFY(file);
            QCOMPARE(decryptData(file->encData, key, file->iv).toUtf8(), plain.toUtf8());
        }
    }
};

// Runs the slots in the order they are declared, without a GUI. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(SolidServerTest)
#include "solid_server_test.moc"

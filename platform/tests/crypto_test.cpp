// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/crypto.h"
#include "platform/crypto_rsa.h"
#include "platform/errors.h"
#include "platform/wait.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace platform::crypto;

namespace {

// Turns a hex literal into raw bytes, so vectors can be written as text.
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }
QByteArray filled(int count, char byte) { return QByteArray(count, byte); }
// Both ends are included: range(0x00, 0x0c) gives 13 bytes.
QByteArray range(int from, int to)
{
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out.append(char(i));
    return out;
}

// NIST SP 800-38A, appendix F: the four plaintext blocks and the AES-256 key.
const QByteArray nistPlain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// 32 bytes, the key size AES-256 needs; aesRejectsWrongSizes cuts it to 16 to check that shorter
// keys are refused.
const QByteArray nistKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

// Returns the tool's trimmed output; on a nonzero exit, a timeout after 30 seconds or no tool at
// all, it returns text starting "openssl failed: " with the error output, so a failing comparison
// shows why.
QString runOpenssl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("openssl failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Checks the crypto wrappers against fixed expected outputs and, for RSA keys, against the openssl
// command line tool.
class CryptoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives one input with its expected SHA-256 and SHA-224 digests; empty input is a row
    // of its own.
    void digests_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("sha256");
        QTest::addColumn<QByteArray>("sha224");
        QTest::newRow("abc") << QByteArray("abc")
                             << hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")
                             << hex("23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7");
        QTest::newRow("empty") << QByteArray()
                               << hex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")
                               << hex("d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f");
        // The 56-byte input leaves no room in one 64-byte block for the padding byte and the
        // 8-byte length (56 + 1 + 8 = 65), so hashing runs over two blocks.
        QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                    << hex("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1")
                                    << hex("75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525");
    }
    void digests()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, sha256);
        QFETCH(QByteArray, sha224);
        // Compared as hex so that a mismatch prints readable text.
        QCOMPARE(crypto::sha256(input).toHex(), sha256.toHex());
        QCOMPARE(crypto::sha224(input).toHex(), sha224.toHex());
    }

    // A 4-byte key, far shorter than the hash block, with a short message.
    void hmacRfc4231()
    {
        QCOMPARE(hmacSha256("Jefe", "what do ya want for nothing?").toHex(),
                 QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    }

    void hkdfRfc5869_data()
    {
        QTest::addColumn<QByteArray>("ikm");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QByteArray>("okm");
        // 22 bytes of key material, a 13-byte salt and 10 bytes of info, with 42 bytes of output,
        // more than one 32-byte HMAC block.
        QTest::newRow("A.1")
            << filled(22, 0x0b) << range(0x00, 0x0c) << range(0xf0, 0xf9)
            << hex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
        // 80 bytes each of key material, salt and info; the 82-byte output takes three 32-byte
        // HMAC blocks, the last one cut short.
        QTest::newRow("A.2") << range(0x00, 0x4f) << range(0x60, 0xaf) << range(0xb0, 0xff)
                             << hex("b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c"
                                    "59045a99cac7827271cb41c65e590e09da3275600c2f09b8367793a9aca3db71"
                                    "cc30c58179ec3e87c14c01d5c1f3434f1d87");
        // Empty salt and empty info must be accepted and give their own output.
        QTest::newRow("A.3")
            << filled(22, 0x0b) << QByteArray() << QByteArray()
            << hex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
    }
    void hkdfRfc5869()
    {
        QFETCH(QByteArray, ikm);
        QFETCH(QByteArray, salt);
        QFETCH(QByteArray, info);
        QFETCH(QByteArray, okm);
        // The length asked for is the expected output's size, so row A.1 asks for 42 bytes and A.2
        // for 82.
        QCOMPARE(hkdfSha256(ikm, salt, info, int(okm.size())).toHex(), okm.toHex());
    }

    // RFC 7914 §11, the PBKDF2-HMAC-SHA-256 vectors.
    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // One iteration against 80000, each asking for 64 bytes, twice the 32-byte HMAC output.
        QTest::newRow("passwd/salt/1") << QByteArray("passwd") << QByteArray("salt") << 1
                                       << hex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("Password/NaCl/80000") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                             << hex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                                                    "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    }
    void pbkdf2()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        QCOMPARE(pbkdf2HmacSha256(password, salt, iterations, int(expected.size())).toHex(), expected.toHex());
    }

    // RFC 9106 §5.3, through our wrapper and through its thread-pool form.
    void argon2idRfc9106()
    {
        // Four lanes, 32 KiB of memory and three passes, with a secret and associated data, asking
        // for a 32-byte tag.
        Argon2Params p;
        p.lanes = 4;
        p.memoryKiB = 32;
        p.passes = 3;
        p.length = 32;
        p.secret = filled(8, 0x03);
        p.associatedData = filled(12, 0x04);
        const QByteArray tag = hex("0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
        QCOMPARE(argon2id(filled(32, 0x01), filled(16, 0x02), p).toHex(), tag.toHex());
        // The thread-pool form, awaited here, must give the same tag as the direct call.
        QCOMPARE(waitForTask(argon2idAsync(filled(32, 0x01), filled(16, 0x02), p)).toHex(), tag.toHex());
    }

    void argon2idRejectsBadParameters()
    {
        Argon2Params p;
        QVERIFY_THROWS_EXCEPTION(Error, argon2id("password", "short", p)); // salt below 8 bytes
        // The same failure, raised on the thread pool, keeps its kind and message.
        try {
            // The exception thrown on the thread pool must reach this caller through waitForTask
            // as an Error.
            waitForTask(argon2idAsync("password", "short", p));
            QFAIL("no error");
        } catch (const Error &e) {
            // The expected text is the kind, a colon, then the message with the reason for the
            // failure.
            QCOMPARE(e.toString(), QStringLiteral("Error: Argon2id failed: Salt is too short"));
        }
    }

    void aesNist_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("iv");
        QTest::addColumn<QByteArray>("cipher");
        // Both rows use the same key and plaintext; only the mode, IV and expected ciphertext
        // differ.
        QTest::newRow("F.5.5 CTR-AES256") << int(AesMode::Ctr) << hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff")
                                          << hex("601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
                                                 "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6");
        QTest::newRow("F.2.5 CBC-AES256") << int(AesMode::Cbc) << hex("000102030405060708090a0b0c0d0e0f")
                                          << hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                                 "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    }
    void aesNist()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, iv);
        QFETCH(QByteArray, cipher);
        // Each row checks both directions: encrypting gives the ciphertext, and decrypting gives
        // the plaintext back.
        QCOMPARE(aes256Encrypt(AesMode(mode), nistKey, iv, nistPlain).toHex(), cipher.toHex());
        QCOMPARE(aes256Decrypt(AesMode(mode), nistKey, iv, cipher).toHex(), nistPlain.toHex());
    }

    void aesRejectsWrongSizes()
    {
        // A 16-byte key must be refused, since AES-256 takes 32 bytes.
        QVERIFY_THROWS_EXCEPTION(RangeError, aes256Encrypt(AesMode::Ctr, nistKey.left(16), QByteArray(16, 0), "x"));
        // A 12-byte IV must be refused; the other calls pass 16 bytes.
        QVERIFY_THROWS_EXCEPTION(RangeError, aes256Encrypt(AesMode::Ctr, nistKey, QByteArray(12, 0), "x"));
        // CBC must refuse 3 bytes of plaintext, which are not a whole 16-byte block.
        QVERIFY_THROWS_EXCEPTION(RangeError, aes256Encrypt(AesMode::Cbc, nistKey, QByteArray(16, 0), "abc"));
    }

    void pkcs7_data()
    {
        QTest::addColumn<QByteArray>("padded");
        QTest::addColumn<bool>("valid");
        // Valid rows must come back unchanged after unpadding and padding again.
        QTest::newRow("one byte of pad") << QByteArray(15, 'a') + QByteArray(1, 1) << true;
        // Sixteen bytes of value 16: unpadding leaves nothing, and padding the empty result must
        // add a whole block to restore all 16.
        QTest::newRow("whole block of pad") << QByteArray(16, 16) << true;
        QTest::newRow("pad byte zero") << QByteArray(15, 'a') + QByteArray(1, 0) << false;
        QTest::newRow("pad byte above 16") << QByteArray(15, 'a') + QByteArray(1, 17) << false;
        // The last byte, 3, claims three pad bytes, but the first of those three is 2.
        QTest::newRow("inconsistent pad") << QByteArray(13, 'a') + QByteArray("\x02\x03\x03", 3) << false;
        // Three bytes that would be consistent padding, but are not a whole 16-byte block.
        QTest::newRow("not whole blocks") << QByteArray(3, 3) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void pkcs7()
    {
        QFETCH(QByteArray, padded);
        QFETCH(bool, valid);
        // Invalid rows must fail with FormatError rather than return shortened data.
        if (valid)
            QCOMPARE(pkcs7Pad(pkcs7Unpad(padded)), padded);
        else
            QVERIFY_THROWS_EXCEPTION(FormatError, pkcs7Unpad(padded));
    }

    void constantTimeEquality_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << true;
        // Two empty arrays count as equal.
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("last differs") << QByteArray("abc") << QByteArray("abd") << false;
        // Equal leading bytes with a longer second array must not compare equal.
        QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcd") << false;
    }
    void constantTimeEquality()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(constantTimeEquals(a, b), equal);
    }

    void base64UrlAndUuid()
    {
        // These two bytes encode to characters where base64url differs from standard base64, and
        // the result carries no "=" padding.
        QCOMPARE(base64Url(QByteArray("\xfb\xff", 2)), QByteArray("-_8"));
        QCOMPARE(fromBase64Url("-_8"), QByteArray("\xfb\xff", 2));
        const QString id = uuidV4();
        // The pattern demands lowercase hex, a version digit of 4 and a variant digit of 8, 9, a
        // or b.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                .match(id)
                .hasMatch(),
            qPrintable(id));
        // A second id must differ from the first, just as two 32-byte random draws must differ.
        QVERIFY(uuidV4() != id);
        QCOMPARE(randomBytes(16).size(), 16);
        QVERIFY(randomBytes(32) != randomBytes(32));
    }

    // The PEM texts we write must be readable by OpenSSL's own tool, and the JWK must
    // carry exactly that key's modulus and exponent.
    void rsaPemReadByOpensslAndJwkMatches()
    {
        // Generated on the thread pool; both PEM texts are then written to a temporary directory
        // that is removed when the test ends.
        const RsaKeyPair pair = waitForTask(generateRsaKeyPairAsync(2048));
        QVERIFY(pair.publicKeyPem.startsWith(QStringLiteral("-----BEGIN PUBLIC KEY-----")));
        QTemporaryDir dir;
        const QString prv = dir.filePath(QStringLiteral("prv.pem")), pub = dir.filePath(QStringLiteral("pub.pem"));
        QFile f(prv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pair.privateKeyPem.toLatin1());
        f.close();
        QFile g(pub);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(pair.publicKeyPem.toLatin1());
        g.close();

        // With -check, openssl validates the private key and prints "Key is valid" when it passes.
        QCOMPARE(runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), prv, QStringLiteral("-check"),
                             QStringLiteral("-noout")}),
                 QStringLiteral("Key is valid"));
        // Deriving the public key from our private PEM must give exactly our public PEM text,
        // apart from surrounding whitespace.
        QCOMPARE(runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), prv, QStringLiteral("-pubout")}),
                 pair.publicKeyPem.trimmed());

        // Exactly three members: kty, e and n.
        const Json jwk = rsaPublicJwk(pair.publicKeyPem);
        QCOMPARE(jwk.size(), size_t(3));
        QVERIFY(jwk["kty"] == "RSA");
        QVERIFY(jwk["e"] == "AQAB");
        // OpenSSL prints the modulus as "Modulus=" followed by uppercase hex, so the JWK's
        // base64url n is decoded and hex-encoded the same way before comparing.
        const QString modulus = runOpenssl({QStringLiteral("rsa"), QStringLiteral("-pubin"), QStringLiteral("-in"), pub,
                                            QStringLiteral("-noout"), QStringLiteral("-modulus")});
        QCOMPARE(modulus,
                 QStringLiteral("Modulus=")
                     + QString::fromLatin1(
                         fromBase64Url(QByteArray::fromStdString(jwk["n"].get<std::string>())).toHex().toUpper()));

        // The older RSA-specific public key form reads to the same JWK.
        const QString pkcs1 = runOpenssl({QStringLiteral("rsa"), QStringLiteral("-pubin"), QStringLiteral("-in"), pub,
                                          QStringLiteral("-RSAPublicKey_out")});
        // The same public key in the RSA-specific form, which rsaPublicJwk must also read.
        QVERIFY(pkcs1.startsWith(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----")));
        QVERIFY(rsaPublicJwk(pkcs1) == jwk);
    }

    void rs256SignsAndVerifies()
    {
        // The synchronous generator, where the test above used the thread-pool one.
        const RsaKeyPair pair = generateRsaKeyPair(2048);
        const PrivateKey key = PrivateKey::fromPem(pair.privateKeyPem);
        const QByteArray signature = key.signRs256("header.claims");
        // A 2048-bit key gives a 256-byte signature (2048 / 8).
        QCOMPARE(signature.size(), 256);
        // PKCS #1 v1.5 is deterministic: the same input signs to the same bytes.
        QCOMPARE(key.signRs256("header.claims"), signature);
        QVERIFY(verifyRs256(pair.publicKeyPem, "header.claims", signature));
        // One changed character in the signed text must fail verification.
        QVERIFY(!verifyRs256(pair.publicKeyPem, "header.claimz", signature));
        // Text that is not a PEM key must be refused with an Error, both when loading a private
        // key and when building a JWK.
        QVERIFY_THROWS_EXCEPTION(Error, PrivateKey::fromPem(QStringLiteral("not a key")));
        QVERIFY_THROWS_EXCEPTION(Error, rsaPublicJwk(QStringLiteral("not a key")));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(CryptoTest)
#include "crypto_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/utils/key_files.h"
#include "cairn/src/solid/utils/key_rotation.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/tests/test_helpers.h"
#include "platform/crypto.h"
#include "platform/crypto_rsa.h"
#include "platform/wait.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace cairn;
using platform::waitForTask;

namespace {

// Base URL that every resource URL in these tests is built from; webId is the profile card under
// it, which fileUrlFor receives when mapping stored paths back to URLs.
const QString podRoot = QStringLiteral("http://localhost:3000/alice/");
const QString webId = podRoot + QStringLiteral("profile/card#me");

// Yields 0 to 199 code points drawn from the given generator, so one seed gives the same sequence
// of texts on every run. About one pick in four is a special character; the rest are printable
// ASCII from 0x20 to 0x7e.
QString randomText(QRandomGenerator &rng)
{
    // Mostly ASCII, with characters from every UTF-8 length, line feeds and quotes.
    static const QList<char32_t> specials = {U'\n', U'"', U'\\', U'#', U'é', U'€', U'水', U'😀', U'\u00a0', U'\u0000'};
    QString text;
    // bounded(200) returns 0 to 199, so the empty text is one of the possible results.
    const int length = int(rng.bounded(200));
    for (int i = 0; i < length; ++i) {
        const char32_t c =
            rng.bounded(4) == 0 ? specials[rng.bounded(specials.size())] : char32_t(0x20 + rng.bounded(0x5f));
        // fromUcs4 with an explicit length of 1 turns one code point into one or two UTF-16 units:
        // the emoji becomes a surrogate pair, and U+0000 is kept as a character instead of ending
        // the text.
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Runs a program, writes input to its standard input and returns its trimmed standard output. If
// it does not finish within 60 seconds or exits nonzero, the result is a failure message carrying
// its stderr, so any comparison against it fails and shows the reason.
QString run(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(program, args);
    p.write(input);
    // Closing the write channel ends the program's input, so a tool that reads all of stdin can go
    // on and finish.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first; most slots check a
// writer against its parser by a round trip and compare error texts as exact strings.
class EncryptionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot, so all helpers called by the tests see the same app
    // folder name.
    void initTestCase() { setAppDirName(QStringLiteral("tidings")); }

    // The whole derivation checked against libargon2's own command and OpenSSL's kdf tool.
    void deriveKeysMatchesOutsideTools()
    {
        // Sixteen ASCII bytes, handed to argon2 as its salt argument and to openssl as the salt
        // text, so both tools and deriveKeys see the same bytes.
        const QByteArray salt = "0123456789abcdef";
        // The é makes the UTF-8 encoding matter: argon2 receives securityKey.toUtf8() on stdin,
        // and deriveKeys must hash those same bytes.
        const QString securityKey = QStringLiteral("correct horse battery staple é");
        const DerivedKeys keys = waitForTask(deriveKeys(securityKey, salt));
        // Argon2id with one pass, memory cost 10000 (KiB, as the argon2 command counts it), 4
        // lanes and a 32-byte result; -r prints only the raw hex. deriveKeys has to use exactly
        // these settings for the comparisons to hold.
        const QString argonHex =
            run(QStringLiteral("argon2"),
                {QString::fromLatin1(salt), QStringLiteral("-id"), QStringLiteral("-t"), QStringLiteral("1"),
                 QStringLiteral("-k"), QStringLiteral("10000"), QStringLiteral("-p"), QStringLiteral("4"),
                 QStringLiteral("-l"), QStringLiteral("32"), QStringLiteral("-r")},
                securityKey.toUtf8());
        // HKDF-SHA256 with the Argon2 output as key material, the same salt, and an info label
        // that tells the two keys apart. openssl prints uppercase hex split by colons; removing
        // them makes the text comparable with toHex().toUpper().
        auto hkdf = [&](const char *info) {
            return run(QStringLiteral("openssl"),
                       {QStringLiteral("kdf"), QStringLiteral("-keylen"), QStringLiteral("32"),
                        QStringLiteral("-kdfopt"), QStringLiteral("digest:SHA256"), QStringLiteral("-kdfopt"),
                        QStringLiteral("hexkey:") + argonHex, QStringLiteral("-kdfopt"),
                        QStringLiteral("salt:") + QString::fromLatin1(salt), QStringLiteral("-kdfopt"),
                        QStringLiteral("info:") + QLatin1String(info), QStringLiteral("HKDF")})
                .remove(QLatin1Char(':'));
        };
        QCOMPARE(QString::fromLatin1(keys.masterKey.toHex().toUpper()), hkdf("cairn/v2/master-key"));
        // The verification key is kept as base64 text, so it is decoded before its bytes are
        // compared in hex.
        QCOMPARE(QString::fromLatin1(QByteArray::fromBase64(keys.verificationKey.toLatin1()).toHex().toUpper()),
                 hkdf("cairn/v2/verification"));
        // 32 bytes in base64 take ceil(32 / 3) = 11 groups of 4 characters, which is 44 including
        // one padding '='.
        QCOMPARE(keys.verificationKey.size(), 44);

        // deriveKeysNow returns its result directly, without a task; it must agree with the
        // awaited deriveKeys for the same inputs.
        const DerivedKeys again = deriveKeysNow(securityKey, salt);
        QCOMPARE(again.masterKey, keys.masterKey);
        QCOMPARE(again.verificationKey, keys.verificationKey);
        // Changing only the salt must change both derived keys.
        const DerivedKeys otherSalt = deriveKeysNow(securityKey, "fedcba9876543210");
        QVERIFY(otherSalt.masterKey != keys.masterKey);
        QVERIFY(otherSalt.verificationKey != keys.verificationKey);
    }

    void legacyKeys()
    {
        // The older scheme takes no salt; the expected values for "abc" are fixed, a 32-character
        // ASCII master key and a 32-character verification string.
        const DerivedKeys keys = deriveLegacyKeys(QStringLiteral("abc"));
        QCOMPARE(keys.masterKey, QByteArray("ba0ffa768c58fb0ca765f43c141a13ca"));
        QCOMPARE(keys.verificationKey, QStringLiteral("23097d223405d8228642a477bda255b3"));
    }

    // The stored keys are always made from "secret"; the rows vary the entered text, the stored
    // version and whether a salt is present.
    void verifySecurityKey_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<int>("version"); // 0: no keyVersion stored
        QTest::addColumn<bool>("withSalt");
        QTest::addColumn<QString>("outcome"); // "v1", "v2" or the error text
        const QString wrong = QStringLiteral("SecurityKeyVerificationException: Unable to verify the security key!");
        QTest::newRow("older scheme, right key") << QStringLiteral("secret") << 0 << false << QStringLiteral("v1");
        // A difference in letter case alone is enough to fail verification.
        QTest::newRow("older scheme, wrong key") << QStringLiteral("Secret") << 0 << false << wrong;
        QTest::newRow("version 2, right key") << QStringLiteral("secret") << 2 << true << QStringLiteral("v2");
        // A trailing space is not trimmed, so "secret " fails against keys made from "secret".
        QTest::newRow("version 2, wrong key") << QStringLiteral("secret ") << 2 << true << wrong;
        // Even the right key fails here: a missing salt is reported whenever a version of 2 or
        // more is stored.
        QTest::newRow("version 2 without salt")
            << QStringLiteral("secret") << 2 << false
            << QStringLiteral("Exception: Missing key-derivation salt for a version 2 POD!");
        // Version 3 is handled like version 2, and the error text names the stored version number.
        QTest::newRow("version 3 without salt")
            << QStringLiteral("secret") << 3 << false
            << QStringLiteral("Exception: Missing key-derivation salt for a version 3 POD!");
    }
    void verifySecurityKey()
    {
        QFETCH(QString, entered);
        QFETCH(int, version);
        QFETCH(bool, withSalt);
        QFETCH(QString, outcome);
        // A new random salt for every row, so no outcome depends on a particular salt value.
        const QByteArray salt = genRandSalt();
        const DerivedKeys stored =
            version >= 2 ? deriveKeysNow(QStringLiteral("secret"), salt) : deriveLegacyKeys(QStringLiteral("secret"));
        const std::optional<QString> saltB64 =
            withSalt ? std::optional(QString::fromLatin1(salt.toBase64())) : std::nullopt;
        // A version of 0 becomes nullopt, the way a key file with no keyVersion is passed on.
        const std::optional<int> storedVersion = version ? std::optional(version) : std::nullopt;
        QString result;
        try {
            // Success and failure both end as one string: "v1" or "v2" from the version reported,
            // or the text of the thrown error, so a single column covers both outcomes.
            const VerifiedKey key =
                waitForTask(cairn::verifySecurityKey(entered, stored.verificationKey, saltB64, storedVersion));
            QCOMPARE(key.masterKey, stored.masterKey);
            result = QStringLiteral("v%1").arg(key.version);
        } catch (const platform::Error &e) {
            result = e.toString();
        }
        QCOMPARE(result, outcome);
    }

    // Random Unicode texts, both modes: decryption gives the text back byte for byte, and
    // the ciphertext is exactly AES over the PKCS #7 padded UTF-8 bytes.
    void cipherRoundTrip()
    {
        // A fixed seed, so a text that fails can be reproduced.
        QRandomGenerator rng(20261215);
        for (int i = 0; i < 300; ++i) {
            const QString text = randomText(rng);
            // A new key and IV for each text; both modes use the same pair.
            const QByteArray key = genRandIndividualKey(), iv = genRandIV();
            for (AesMode mode : {AesMode::Ctr, AesMode::Cbc}) {
                const QString cipher = encryptData(text, key, iv, mode);
                const QByteArray raw = QByteArray::fromBase64(cipher.toLatin1());
                // PKCS #7 always adds 1 to 16 bytes, so the size is the next multiple of 16
                // strictly above the UTF-8 size: 15 bytes give 16, 16 give 32, and 0 gives 16.
                QCOMPARE(raw.size(), (text.toUtf8().size() / 16 + 1) * 16);
                // The ciphertext must be exactly the platform AES output over the padded bytes, so
                // encryptData adds nothing around it, and CTR mode is padded as well.
                QCOMPARE(raw,
                         platform::crypto::aes256Encrypt(mode, key, iv, platform::crypto::pkcs7Pad(text.toUtf8())));
                // Compared as UTF-8 bytes, so NUL characters and surrogate pairs must come back
                // unchanged.
                QCOMPARE(decryptData(cipher, key, iv, mode).toUtf8(), text.toUtf8());
            }
        }
        const QByteArray key = genRandIndividualKey(), iv = genRandIV();
        // Without a mode argument the default mode is used; an empty text still pads to one full
        // 16-byte block.
        QCOMPARE(QByteArray::fromBase64(encryptData(QString(), key, iv).toLatin1()).size(), 16);
        QCOMPARE(decryptData(encryptData(QString(), key, iv), key, iv), QString());
        // Input that is not valid base64 throws platform::FormatError.
        QVERIFY_THROWS_EXCEPTION(platform::FormatError, decryptData(QStringLiteral("not base64!"), key, iv));
    }

    void individualKeyWrapping()
    {
        const QByteArray master = genRandIndividualKey(), key = genRandIndividualKey();
        const QByteArray iv1 = genRandIV(), iv2 = genRandIV();
        // The same key under the same master key but two different IVs must give two different
        // wrapped texts, and each unwraps with the IV it was made with.
        const QString first = wrapIndividualKey(key, master, iv1), second = wrapIndividualKey(key, master, iv2);
        QVERIFY(first != second);
        QCOMPARE(unwrapIndividualKey(first, master, iv1), key);
        QCOMPARE(unwrapIndividualKey(second, master, iv2), key);
        // The older scheme's master key is 32 ASCII characters and works the same way.
        const QByteArray legacyMaster = deriveLegacyKeys(QStringLiteral("k")).masterKey;
        QCOMPARE(unwrapIndividualKey(wrapIndividualKey(key, legacyMaster, iv1), legacyMaster, iv1), key);
    }

    // The file either carries its own key or names a folder whose key it inherits.
    void encryptedFileFormat_data()
    {
        QTest::addColumn<bool>("inherit");
        QTest::newRow("own key") << false;
        QTest::newRow("folder key") << true;
    }
    void encryptedFileFormat()
    {
        QFETCH(bool, inherit);
        const QString url = podRoot + QStringLiteral("tidings/data/feeds.ttl");
        const QByteArray key = genRandIndividualKey(), iv = genRandIV();
        const QString text = QStringLiteral("{\"feeds\": [\"https://example.org/feed.xml\"], \"note\": \"é\\n\"}");
        // The folder path is passed only when inheriting; readEncryptedFile must return it
        // unchanged in inheritKeyFrom.
        const std::optional<QString> folder = inherit ? std::optional(QStringLiteral("tidings/data/")) : std::nullopt;
        const QString turtle = getEncTTLStr(text, url, iv, key, folder);
        // QVERIFY2 prints the whole turtle text if the prefix declaration is not at the start.
        QVERIFY2(turtle.startsWith(QStringLiteral("@prefix solidTerms: <") + ns::solidTerms), qPrintable(turtle));

        // The turtle holds exactly one subject, the file's URL.
        const ParsedTripleMap parsed = turtleToTripleMap(turtle);
        QCOMPARE(parsed.size(), size_t(1));
        QStringList predicates;
        // mid strips the namespace so short predicate names are compared; the expected order is
        // path, iv, then inheritKeyFrom when present, then encData.
        for (const auto &[predicate, objects] : *parsed.find(url))
            predicates << predicate.mid(ns::solidTerms.size());
        QStringList expected{QStringLiteral("path"), QStringLiteral("iv"), QStringLiteral("encData")};
        if (inherit)
            expected.insert(2, QStringLiteral("inheritKeyFrom"));
        QCOMPARE(predicates, expected);

        // An empty result means the text is not an encrypted file for that URL.
        const auto file = readEncryptedFile(url, turtle);
        QVERIFY(file);
        QCOMPARE(file->path, QStringLiteral("tidings/data/feeds.ttl"));
        QCOMPARE(file->iv, iv);
        QCOMPARE(file->inheritKeyFrom, folder);
        // encData is still base64 ciphertext; it decrypts in the default mode with the key and the
        // IV read back from the file.
        QCOMPARE(decryptData(file->encData, key, file->iv), text);

        // A turtle file with none of the encryption predicates yields no encrypted file.
        QVERIFY(!readEncryptedFile(url, QStringLiteral("<%1> <http://purl.org/dc/terms/title> \"plain\" .").arg(url)));
        // Asking for a URL that is not a subject in the text also yields nothing.
        QVERIFY(!readEncryptedFile(podRoot + QStringLiteral("other.ttl"), turtle));
    }

    void encKeyFile()
    {
        const QString url = podRoot + QStringLiteral("tidings/encryption/enc-keys.ttl");
        // Fields in order: verification key, encrypted private key, IV, salt and key version. The
        // values are short literal strings; only their passage through the turtle is checked.
        EncKeyFile keys{QStringLiteral("verif=="), QStringLiteral("prv=="), QStringLiteral("iv=="),
                        QStringLiteral("salt=="), 2};
        const QString turtle = encKeyFileTurtle(url, keys);
        const EncKeyFile back = parseEncKeyFile(url, turtle);
        QCOMPARE(back.verificationKey, keys.verificationKey);
        QCOMPARE(back.encPrvKey, keys.encPrvKey);
        QCOMPARE(back.ivB64, keys.ivB64);
        QCOMPARE(back.saltB64, keys.saltB64);
        QCOMPARE(back.keyVersion, std::optional(2));

        // Written without salt or version, as an older-scheme pod stores it; both parse back as
        // absent.
        const EncKeyFile legacy =
            parseEncKeyFile(url, encKeyFileTurtle(url, {QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("i"),
                                                        std::nullopt, std::nullopt}));
        QVERIFY(!legacy.saltB64);
        QVERIFY(!legacy.keyVersion);

        // A URL with no matching subject throws, and the message quotes the URL that was passed
        // in.
        QCOMPARE(errorOf([&] { parseEncKeyFile(podRoot + QStringLiteral("elsewhere.ttl"), turtle); }),
                 QStringLiteral("Exception: Invalid content in file: \"%1elsewhere.ttl\"").arg(podRoot));
        // A second encKey triple on the same subject is reported as a duplicated verification key.
        const QString twice = turtle + QStringLiteral("\n<%1> <%2encKey> \"second\" .").arg(url, ns::solidTerms);
        QCOMPARE(errorOf([&] { parseEncKeyFile(url, twice); }),
                 QStringLiteral("Exception: ERROR: Duplicated verification key"));
    }

    void indKeyFile()
    {
        const QString fileUrl = podRoot + QStringLiteral("tidings/encryption/ind-keys.ttl");
        // Maps a stored path back to a resource URL; parseIndKeyFile keys its result by that URL.
        auto urlOf = [](const QString &path) { return fileUrlFor(path, webId); };
        IndKeyMap records;
        // Records are keyed by resource URL; the last member stays empty, as it is in records read
        // back from a pod.
        records[podRoot + QStringLiteral("tidings/data/feeds.ttl")] = {
            QStringLiteral("tidings/data/feeds.ttl"), QStringLiteral("wrapped1"), QStringLiteral("iv1"), {}};
        records[podRoot + QStringLiteral("tidings/data/dismissed.ttl")] = {
            QStringLiteral("tidings/data/dismissed.ttl"), QStringLiteral("wrapped2"), QStringLiteral("iv2"), {}};
        const QString turtle = indKeyFileTurtle(fileUrl, records);
        QVERIFY(turtle.contains(QStringLiteral("\"Individual Encryption Keys\"")));
        // Parsing the written file gives back an equal map, and a file written from an empty map
        // parses to an empty one.
        QVERIFY(parseIndKeyFile(turtle, urlOf) == records);
        QVERIFY(parseIndKeyFile(indKeyFileTurtle(fileUrl, {}), urlOf).empty());

        // A subject whose path names another resource is filed under that resource.
        const QString moved =
            QStringLiteral("<%1old.ttl> <%2path> \"tidings/data/new.ttl\" ; <%2iv> \"i\" ; <%2sessionKey> \"k\" .")
                .arg(podRoot, ns::solidTerms);
        QVERIFY(parseIndKeyFile(moved, urlOf).contains(podRoot + QStringLiteral("tidings/data/new.ttl")));

        // Repeating any one of the three predicates on the same subject is an error naming that
        // subject's URL, old.ttl, rather than the path it names.
        for (const char *predicate : {"sessionKey", "iv", "path"}) {
            const QString doubled = moved
                                    + QStringLiteral("\n<%1old.ttl> <%2%3> \"extra\" .")
                                          .arg(podRoot, ns::solidTerms, QLatin1String(predicate));
            // Each predicate maps to the word its error uses: sessionKey to "encryption key", iv
            // to "IV", and path to "path".
            const QString what = QLatin1String(predicate) == QLatin1String("sessionKey")
                                     ? QStringLiteral("encryption key")
                                 : QLatin1String(predicate) == QLatin1String("iv") ? QStringLiteral("IV")
                                                                                   : QStringLiteral("path");
            QCOMPARE(errorOf([&] { parseIndKeyFile(doubled, urlOf); }),
                     QStringLiteral("Exception: ERROR: Duplicated %1 for resource \"%2old.ttl\"").arg(what, podRoot));
        }
    }

    void newPodKeysVerifyAndUnlockTheirPrivateKey()
    {
        const PodKeys keys = waitForTask(createPodKeys(QStringLiteral("new pod key")));
        const QString url = podRoot + QStringLiteral("tidings/encryption/enc-keys.ttl");
        // The new keys go through the turtle form and back, so verification works on what a pod
        // would return.
        const EncKeyFile stored = parseEncKeyFile(url, encKeyFileTurtle(url, keys.encKeys));
        QCOMPARE(stored.keyVersion, std::optional(2));
        const VerifiedKey verified = waitForTask(cairn::verifySecurityKey(
            QStringLiteral("new pod key"), stored.verificationKey, stored.saltB64, stored.keyVersion));
        QCOMPARE(verified.masterKey, keys.masterKey);
        // Uses the encrypted private key and the base64 IV from the parsed file together with the
        // verified master key.
        const QString pem = decryptPrivateKey(stored, verified.masterKey);
        QCOMPARE(pem, keys.privateKeyPem);
        // Signing "x" with the decrypted key and checking it against publicKeyPem shows that the
        // two halves of the pair match.
        const QByteArray signature = platform::crypto::PrivateKey::fromPem(pem).signRs256("x");
        QVERIFY(platform::crypto::verifyRs256(keys.publicKeyPem, "x", signature));
    }

    // A pod of the older scheme moves to the current one: the same security key opens
    // it afterwards, and the private key and every individual key stay what they were.
    void olderSchemeMovesToTheCurrentOne()
    {
        const QString securityKey = QStringLiteral("old pod key");
        const QString encUrl = podRoot + QStringLiteral("tidings/encryption/enc-keys.ttl");
        const QString indUrl = podRoot + QStringLiteral("tidings/encryption/ind-keys.ttl");
        const DerivedKeys legacy = deriveLegacyKeys(securityKey);
        const QString pem = platform::crypto::generateRsaKeyPair(2048).privateKeyPem;
        const QByteArray iv = genRandIV();
        // A version-1 key file built by hand: the private key encrypted in CBC mode under the
        // older master key, with no salt and no version.
        const EncKeyFile v1{legacy.verificationKey, encryptData(pem, legacy.masterKey, iv, AesMode::Cbc),
                            QString::fromLatin1(iv.toBase64()), std::nullopt, std::nullopt};
        const EncKeyFile storedV1 = parseEncKeyFile(encUrl, encKeyFileTurtle(encUrl, v1));
        const VerifiedKey old = waitForTask(
            cairn::verifySecurityKey(securityKey, storedV1.verificationKey, storedV1.saltB64, storedV1.keyVersion));
        // With no version stored, the key is reported as version 1.
        QCOMPARE(old.version, 1);

        IndKeyMap records;
        const QByteArray feedsKey = genRandIndividualKey(), folderKey = genRandIndividualKey();
        records[podRoot + QStringLiteral("tidings/data/feeds.ttl")] =
            wrapIndKeyRecord(QStringLiteral("tidings/data/feeds.ttl"), feedsKey, legacy.masterKey);
        // A folder record, keyed by a URL ending in '/', is rewrapped along with the file record.
        records[podRoot + QStringLiteral("tidings/shared/")] =
            wrapIndKeyRecord(QStringLiteral("tidings/shared/"), folderKey, legacy.masterKey);
        // As read from the pod: wrapped forms only.
        const IndKeyMap storedRecords = parseIndKeyFile(indKeyFileTurtle(indUrl, records),
                                                        [](const QString &path) { return fileUrlFor(path, webId); });
        // Parsed records carry only the wrapped key, so rewrapping has to unwrap encIndKey with
        // the old master key.
        QVERIFY(!storedRecords.find(podRoot + QStringLiteral("tidings/data/feeds.ttl"))->key);

        // Takes the version-1 file, its verified master key and the same security key; the checks
        // after it show the result carries a salt, version 2 and a newly encrypted private key.
        const PodKeys current = waitForTask(rekeyToCurrentScheme(storedV1, old.masterKey, securityKey));
        const EncKeyFile storedV2 = parseEncKeyFile(encUrl, encKeyFileTurtle(encUrl, current.encKeys));
        QVERIFY(storedV2.saltB64);
        QCOMPARE(storedV2.keyVersion, std::optional(2));
        QVERIFY(storedV2.encPrvKey != storedV1.encPrvKey);
        const VerifiedKey fresh = waitForTask(
            cairn::verifySecurityKey(securityKey, storedV2.verificationKey, storedV2.saltB64, storedV2.keyVersion));
        QCOMPARE(fresh.version, 2);
        QCOMPARE(fresh.masterKey, current.masterKey);
        QCOMPARE(decryptPrivateKey(storedV2, fresh.masterKey), pem);
        // A wrong key against the new file gives the same verification error as the version 2 rows
        // of verifySecurityKey.
        QCOMPARE(errorOf([&] {
                     waitForTask(cairn::verifySecurityKey(QStringLiteral("wrong"), storedV2.verificationKey,
                                                          storedV2.saltB64, storedV2.keyVersion));
                 }),
                 QStringLiteral("SecurityKeyVerificationException: Unable to verify the security key!"));

        const IndKeyMap rewrapped = rewrapIndividualKeys(storedRecords, old.masterKey, fresh.masterKey);
        QCOMPARE(rewrapped.size(), size_t(2));
        for (const auto &[url, expectedKey] :
             {std::pair<QString, QByteArray>(podRoot + QStringLiteral("tidings/data/feeds.ttl"), feedsKey),
              std::pair<QString, QByteArray>(podRoot + QStringLiteral("tidings/shared/"), folderKey)}) {
            const IndKeyRecord *record = rewrapped.find(url);
            QVERIFY(record);
            // Each wrapped text changes, yet it unwraps under the new master key, with the
            // record's own base64 IV, to the original individual key.
            QVERIFY(record->encIndKey != storedRecords.find(url)->encIndKey);
            QCOMPARE(
                unwrapIndividualKey(record->encIndKey, fresh.masterKey, QByteArray::fromBase64(record->iv.toLatin1())),
                expectedKey);
        }
    }

    void publicKeyFile()
    {
        const QString pem =
            QStringLiteral("-----BEGIN PUBLIC KEY-----\nMIIBIjAN\nBgkqhkiG\n-----END PUBLIC KEY-----\n");
        // Marker lines and line breaks are removed, for plain and RSA-labelled markers alike, with
        // or without a final line break.
        QCOMPARE(stripPemMarkers(pem), QStringLiteral("MIIBIjANBgkqhkiG"));
        QCOMPARE(
            stripPemMarkers(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----\nAB\nCD\n-----END RSA PUBLIC KEY-----")),
            QStringLiteral("ABCD"));
        const QString url = podRoot + QStringLiteral("tidings/sharing/public-key.ttl");
        // The pubKey triple holds the stripped base64 body as its only object.
        const ParsedTripleMap parsed = turtleToTripleMap(publicKeyFileTurtle(url, pem));
        QCOMPARE(*parsed.find(url)->find(ns::solidTerms + QStringLiteral("pubKey")),
                 QStringList{QStringLiteral("MIIBIjANBgkqhkiG")});
    }
};

// Generates main with a QCoreApplication and no GUI; the moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_GUILESS_MAIN(EncryptionTest)
#include "encryption_test.moc"

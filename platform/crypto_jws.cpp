// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/crypto_jws.h"
#include "platform/crypto.h"
#include "platform/errors.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>

namespace platform::crypto {

namespace {

using Pkey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Every malformed-key path in this file ends here, so verifyJws throws Error for a broken key
// instead of returning false. OpenSSL's error queue is emptied first so that a later, unrelated
// step does not report a reason left over from this key.
[[noreturn]] void badKey(const QString &why)
{
    ERR_clear_error();
    throw Error(QStringLiteral("The signing key is not usable: ") + why);
}

// Reads a required binary member. A non-object JWK or a missing or non-string member throws;
// otherwise the base64url text goes to fromBase64Url as it stands.
QByteArray member(const Json &jwk, const char *name)
{
    if (!jwk.is_object() || !jwk.contains(name) || !jwk[name].is_string())
        badKey(QStringLiteral("no \"%1\"").arg(QLatin1String(name)));
    return fromBase64Url(QByteArray::fromStdString(jwk[name].get<std::string>()));
}

// Reads an optional text member. Unlike member, absence or a wrong type gives an empty string, so
// a comparison with "RSA" or a curve name simply fails and the caller returns false instead of
// throwing.
QString textMember(const Json &jwk, const char *name)
{
    if (!jwk.is_object() || !jwk.contains(name) || !jwk[name].is_string())
        return {};
    return fromStd(jwk[name].get<std::string>());
}

// Turns the parameters collected in bld into a public-only EVP_PKEY of the named type. The
// parameter array and the context are released by their unique_ptrs on every path, including when
// badKey throws.
Pkey fromParams(const char *type, OSSL_PARAM_BLD *bld)
{
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(bld), &OSSL_PARAM_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr),
                                                                    &EVP_PKEY_CTX_free);
    // raw stays null unless EVP_PKEY_fromdata succeeds; ownership then passes to the returned
    // Pkey.
    EVP_PKEY *raw = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0
        || EVP_PKEY_fromdata(ctx.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        badKey(QStringLiteral("OpenSSL refused the %1 key").arg(QLatin1String(type)));
    return Pkey(raw, &EVP_PKEY_free);
}

Pkey rsaKey(const Json &jwk)
{
    // Both numbers are big-endian unsigned bytes, which is how BN_bin2bn reads them. For example,
    // "e" of "AQAB" decodes to 01 00 01, the exponent 65537.
    const QByteArray n = member(jwk, "n"), e = member(jwk, "e");
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(
        BN_bin2bn(reinterpret_cast<const unsigned char *>(n.constData()), int(n.size()), nullptr), &BN_free);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> be(
        BN_bin2bn(reinterpret_cast<const unsigned char *>(e.constData()), int(e.size()), nullptr), &BN_free);
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> bld(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    // bn and be are freed only when rsaKey returns, so they are still alive when fromParams builds
    // the parameter array from bld.
    if (!bn || !be || !bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, bn.get())
        || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, be.get()))
        badKey(QStringLiteral("bad RSA numbers"));
    return fromParams("RSA", bld.get());
}

Pkey ecKey(const Json &jwk, const char *group, int coordinateSize)
{
    const QByteArray x = member(jwk, "x"), y = member(jwk, "y");
    // The coordinates must be exactly the curve's byte length. For ES256, x and y must each be 32
    // bytes, which gives a 65-byte point. A shorter coordinate is rejected, not padded.
    if (x.size() != coordinateSize || y.size() != coordinateSize)
        badKey(QStringLiteral("EC coordinates of the wrong size"));
    const QByteArray point = QByteArray(1, '\x04') + x + y; // uncompressed form
    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> bld(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    if (!bld || !OSSL_PARAM_BLD_push_utf8_string(bld.get(), OSSL_PKEY_PARAM_GROUP_NAME, group, 0)
        || !OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, point.constData(),
                                             size_t(point.size())))
        badKey(QStringLiteral("bad EC point"));
    return fromParams("EC", bld.get());
}

Pkey okpKey(const Json &jwk, const QString &curve)
{
    // The crv name picks the raw key type. Any other name throws, including the empty string that
    // a missing crv yields.
    const int type = curve == u"Ed25519" ? EVP_PKEY_ED25519 : curve == u"Ed448" ? EVP_PKEY_ED448 : 0;
    if (!type)
        badKey(QStringLiteral("unknown curve"));
    const QByteArray x = member(jwk, "x");
    // x is passed as it stands. A length OpenSSL does not accept for the type makes this return
    // null, and that throws below.
    EVP_PKEY *raw = EVP_PKEY_new_raw_public_key(type, nullptr, reinterpret_cast<const unsigned char *>(x.constData()),
                                                size_t(x.size()));
    if (!raw)
        badKey(QStringLiteral("bad OKP key"));
    return Pkey(raw, &EVP_PKEY_free);
}

// JWS carries ECDSA signatures as the two numbers side by side; OpenSSL wants DER.
QByteArray ecdsaDer(const QByteArray &raw, int coordinateSize)
{
    // A signature of the wrong length gives an empty result, which verifyJws treats as invalid
    // rather than as an error. For example, ES512 needs 132 bytes: r and s are 66 bytes each.
    if (raw.size() != 2 * coordinateSize)
        return {};
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> sig(ECDSA_SIG_new(), &ECDSA_SIG_free);
    BIGNUM *r = BN_bin2bn(reinterpret_cast<const unsigned char *>(raw.constData()), coordinateSize, nullptr);
    BIGNUM *s =
        BN_bin2bn(reinterpret_cast<const unsigned char *>(raw.constData()) + coordinateSize, coordinateSize, nullptr);
    // ECDSA_SIG_set0 takes ownership of r and s only when it succeeds, so they are freed by hand
    // on this path. After success, sig's deleter frees them.
    if (!sig || !r || !s || !ECDSA_SIG_set0(sig.get(), r, s)) {
        BN_free(r);
        BN_free(s);
        return {};
    }
    // Because der starts null, i2d_ECDSA_SIG allocates the buffer itself; it is copied into out
    // and then released with OPENSSL_free.
    unsigned char *der = nullptr;
    const int length = i2d_ECDSA_SIG(sig.get(), &der);
    if (length <= 0)
        return {};
    QByteArray out(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return out;
}

// Holds one row per JWS algorithm: the kty the JWK must carry, the digest factory (null for
// EdDSA), the PSS flag, the EC curve in both naming schemes, and the byte length of r, s, x and y.
// That length is 66 for P-521 because 521 bits round up to 66 bytes.
struct Algorithm {
    const char *kty;
    const EVP_MD *(*digest)();
    bool pss = false;
    const char *curve = nullptr; // EC group as JWK names it
    const char *group = nullptr; // the same as OpenSSL names it
    int coordinateSize = 0;
};

// The match is exact and case-sensitive. "none" and every other name give nullopt, which both
// public functions treat as unsupported.
std::optional<Algorithm> algorithm(const QString &alg)
{
    if (alg == u"RS256")
        return Algorithm{"RSA", EVP_sha256};
    if (alg == u"RS384")
        return Algorithm{"RSA", EVP_sha384};
    if (alg == u"RS512")
        return Algorithm{"RSA", EVP_sha512};
    if (alg == u"PS256")
        return Algorithm{"RSA", EVP_sha256, true};
    if (alg == u"PS384")
        return Algorithm{"RSA", EVP_sha384, true};
    if (alg == u"PS512")
        return Algorithm{"RSA", EVP_sha512, true};
    if (alg == u"ES256")
        return Algorithm{"EC", EVP_sha256, false, "P-256", "prime256v1", 32};
    if (alg == u"ES384")
        return Algorithm{"EC", EVP_sha384, false, "P-384", "secp384r1", 48};
    if (alg == u"ES512")
        return Algorithm{"EC", EVP_sha512, false, "P-521", "secp521r1", 66};
    if (alg == u"EdDSA")
        return Algorithm{"OKP", nullptr};
    return std::nullopt;
}

} // namespace

bool jwsAlgorithmSupported(const QString &alg) { return algorithm(alg).has_value(); }

bool verifyJws(const QString &alg, const Json &jwk, const QByteArray &signingInput, const QByteArray &signature)
{
    // An unknown alg or a kty that does not match returns false before any key is built. Only
    // after that can a malformed key throw.
    const auto a = algorithm(alg);
    if (!a || textMember(jwk, "kty") != QLatin1String(a->kty))
        return false;
    // The key starts empty and one branch fills it. The else branch serves OKP alone, because
    // algorithm() yields only the kty values RSA, EC and OKP.
    Pkey key(nullptr, &EVP_PKEY_free);
    QByteArray sig = signature;
    if (QLatin1String(a->kty) == u"RSA") {
        key = rsaKey(jwk);
    } else if (QLatin1String(a->kty) == u"EC") {
        // An EC key must also name the curve the alg expects; for example, ES384 requires "P-384".
        // A mismatch returns false before the key is parsed.
        if (textMember(jwk, "crv") != QLatin1String(a->curve))
            return false;
        key = ecKey(jwk, a->group, a->coordinateSize);
        sig = ecdsaDer(signature, a->coordinateSize);
        if (sig.isEmpty())
            return false;
    } else {
        key = okpKey(jwk, textMember(jwk, "crv"));
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_PKEY_CTX *pctx = nullptr;
    // For EdDSA the digest must be null. pctx receives the key context owned by ctx, and the PSS
    // settings below are applied through it.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pctx, a->digest ? a->digest() : nullptr, nullptr, key.get()) != 1)
        badKey(QStringLiteral("cannot verify with it"));
    // PSS is verified with a salt as long as the digest, for example 32 bytes for PS256.
    if (a->pss
        && (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) <= 0
            || EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST) <= 0))
        badKey(QStringLiteral("cannot verify PSS with it"));
    // The one-shot call is used because Ed25519 and Ed448 do not accept streamed input. It returns
    // 1 only for a valid signature; a mismatch and an error both give false.
    const int rc = EVP_DigestVerify(
        ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()), size_t(sig.size()),
        reinterpret_cast<const unsigned char *>(signingInput.constData()), size_t(signingInput.size()));
    // A failed check leaves entries in OpenSSL's queue. Clearing them here keeps them from being
    // reported by a later step's error.
    ERR_clear_error();
    return rc == 1;
}

} // namespace platform::crypto

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/crypto_rsa.h"
#include "platform/crypto.h"
#include "platform/errors.h"

#include <QCoroFuture>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace platform::crypto {

namespace {

using detail::fail;

using Pkey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Creates a read-only BIO that points at data's bytes without copying them, so the QByteArray must
// outlive the BIO. Callers keep a local copy for this reason.
Bio memoryBio(const QByteArray &data) { return Bio(BIO_new_mem_buf(data.constData(), int(data.size())), &BIO_free); }

// Returns everything written to a memory BIO. PEM text is ASCII, so Latin-1 decoding loses
// nothing, and the QString holds its own copy before the BIO is freed.
QString bioText(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QString::fromLatin1(data, length);
}

// Tries the SubjectPublicKeyInfo form first, then the PKCS #1 form through a decoder. A key in
// either form comes back as an RSA EVP_PKEY.
Pkey readPublicKey(const QString &pem)
{
    const QByteArray bytes = pem.toLatin1();
    Bio bio = memoryBio(bytes);
    Pkey key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key) {
        // The older "BEGIN RSA PUBLIC KEY" form (PKCS #1).
        ERR_clear_error();
        // The first attempt has already consumed part of the BIO, so a new BIO over the same bytes
        // starts the second read from the beginning.
        bio = memoryBio(bytes);
        EVP_PKEY *raw = nullptr;
        if (auto *dctx = OSSL_DECODER_CTX_new_for_pkey(&raw, "PEM", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY,
                                                       nullptr, nullptr)) {
            OSSL_DECODER_from_bio(dctx, bio.get());
            OSSL_DECODER_CTX_free(dctx);
        }
        // raw stays null if the decoder could not be created or could not decode the bytes, which
        // leaves key empty for the check below.
        key.reset(raw);
    }
    // A well-formed key of another type, such as EC, is refused as well, so every caller gets an
    // RSA key.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        fail("Reading the RSA public key");
    return key;
}

// Returns the named number as minimal big-endian bytes. For example, e = 65537 gives 01 00 01,
// which rsaPublicJwk encodes as "AQAB". The BIGNUM allocated by OpenSSL is freed here.
QByteArray bigNumParam(EVP_PKEY *key, const char *name)
{
    BIGNUM *bn = nullptr;
    if (!EVP_PKEY_get_bn_param(key, name, &bn))
        fail("Reading the RSA key");
    QByteArray out(BN_num_bytes(bn), Qt::Uninitialized);
    BN_bn2bin(bn, reinterpret_cast<unsigned char *>(out.data()));
    BN_free(bn);
    return out;
}

} // namespace

RsaKeyPair generateRsaKeyPair(int bits)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                    &EVP_PKEY_CTX_free);
    EVP_PKEY *raw = nullptr;
    // bits is passed straight to OpenSSL, so a size it rejects fails here as "RSA key generation".
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) <= 0
        || EVP_PKEY_generate(ctx.get(), &raw) <= 0)
        fail("RSA key generation");
    Pkey key(raw, &EVP_PKEY_free);
    Bio pub(BIO_new(BIO_s_mem()), &BIO_free), prv(BIO_new(BIO_s_mem()), &BIO_free);
    // The private key is written with no cipher and no passphrase.
    if (!PEM_write_bio_PUBKEY(pub.get(), key.get())
        || !PEM_write_bio_PrivateKey(prv.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr))
        fail("Writing the RSA key pair");
    return {bioText(pub.get()), bioText(prv.get())};
}

QCoro::Task<RsaKeyPair> generateRsaKeyPairAsync(int bits)
{
    // bits is captured by value. If generation raises an Error on the pool, take() rethrows it in
    // the awaiting coroutine with its own kind.
    auto future = startOffThread([bits] { return generateRsaKeyPair(bits); });
    co_return (co_await future).take();
}

Json rsaPublicJwk(const QString &publicKeyPem)
{
    Pkey key = readPublicKey(publicKeyPem);
    Json jwk;
    jwk["kty"] = "RSA";
    jwk["n"] = base64Url(bigNumParam(key.get(), OSSL_PKEY_PARAM_RSA_N)).toStdString();
    jwk["e"] = base64Url(bigNumParam(key.get(), OSSL_PKEY_PARAM_RSA_E)).toStdString();
    return jwk;
}

PrivateKey PrivateKey::fromPem(const QString &pem)
{
    const QByteArray bytes = pem.toLatin1();
    Bio bio = memoryBio(bytes);
    // PEM_read_bio_PrivateKey is called with no password callback or passphrase argument.
    EVP_PKEY *raw = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // A key of another type is freed before failing, so nothing is leaked.
    if (!raw || EVP_PKEY_get_base_id(raw) != EVP_PKEY_RSA) {
        EVP_PKEY_free(raw);
        fail("Reading the RSA private key");
    }
    PrivateKey result;
    // shared_ptr<void> with a deleter lets copies of PrivateKey share one parsed key, which is
    // freed when the last copy goes.
    result._key = std::shared_ptr<void>(raw, [](void *k) { EVP_PKEY_free(static_cast<EVP_PKEY *>(k)); });
    return result;
}

QByteArray PrivateKey::signRs256(const QByteArray &data) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A default-constructed PrivateKey holds a null key, which fails here as "RS256 signing".
    auto *key = static_cast<EVP_PKEY *>(_key.get());
    size_t length = 0;
    // This is the first of two passes: with a null buffer, EVP_DigestSign only reports the largest
    // signature length. The second call then signs into a buffer of that size.
    if (!ctx || !key || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1
        || EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(data.constData()),
                          size_t(data.size()))
               != 1)
        fail("RS256 signing");
    QByteArray signature(qsizetype(length), Qt::Uninitialized);
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
        != 1)
        fail("RS256 signing");
    // The length written back may be smaller than the size reported, so the buffer is trimmed to
    // it.
    signature.resize(qsizetype(length));
    return signature;
}

bool verifyRs256(const QString &publicKeyPem, const QByteArray &data, const QByteArray &signature)
{
    // A PEM that cannot be read as RSA throws; a signature that does not match returns false.
    Pkey key = readPublicKey(publicKeyPem);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        fail("RS256 verification");
    const int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                    size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                                    size_t(data.size()));
    ERR_clear_error();
    return rc == 1;
}

} // namespace platform::crypto

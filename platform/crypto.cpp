// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/crypto.h"
#include "platform/errors.h"

#include <QUuid>
#include <QCoroFuture>

#include <argon2.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>

namespace platform::crypto {

// Takes the oldest error from OpenSSL's queue and clears the rest, so a later failure never
// reports a stale one. It then always throws Error, for example "AES failed: <OpenSSL text>", or
// just "AES failed" when the queue was empty.
void detail::fail(const char *step)
{
    const unsigned long code = ERR_get_error();
    char buffer[256] = {};
    if (code)
        ERR_error_string_n(code, buffer, sizeof buffer);
    ERR_clear_error();
    throw Error(QStringLiteral("%1 failed%2")
                    .arg(QLatin1String(step), code ? QStringLiteral(": ") + QString::fromLatin1(buffer) : QString()));
}

namespace {

using detail::fail;

// The non-const overload goes through data(), which detaches a shared array, so OpenSSL's writes
// never reach other copies.
auto *uc(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }
auto *uc(QByteArray &data) { return reinterpret_cast<unsigned char *>(data.data()); }

QByteArray digest(const char *name, const QByteArray &data)
{
    // Sized for the longest digest OpenSSL knows, then cut to what it wrote: 32 bytes for SHA-256,
    // 28 for SHA-224.
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (!EVP_Digest(data.constData(), size_t(data.size()), uc(out), &length, EVP_get_digestbyname(name), nullptr))
        fail("Digest");
    out.resize(int(length));
    return out;
}

using KdfCtx = std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)>;

// Either the fetch or the context failing throws, with the algorithm name as the step.
KdfCtx kdfContext(const char *name)
{
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, name, nullptr), &EVP_KDF_free);
    if (!kdf)
        fail(name);
    KdfCtx ctx(EVP_KDF_CTX_new(kdf.get()), &EVP_KDF_CTX_free);
    if (!ctx)
        fail(name);
    return ctx;
}

OSSL_PARAM octets(const char *key, const QByteArray &value)
{
    // The parameter points at the array's own bytes, not a copy, so value must outlive the derive
    // call. The const_cast only satisfies OSSL_PARAM's non-const pointer.
    return OSSL_PARAM_construct_octet_string(key, const_cast<char *>(value.constData()), size_t(value.size()));
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray aes256(bool encrypt, AesMode mode, const QByteArray &key, const QByteArray &iv, const QByteArray &data)
{
    // Checked before OpenSSL sees anything: a 20-byte key throws RangeError "AES-256 needs a
    // 32-byte key, not 20 bytes".
    if (key.size() != 32)
        throw RangeError(QStringLiteral("AES-256 needs a 32-byte key, not %1 bytes").arg(key.size()));
    if (iv.size() != 16)
        throw RangeError(QStringLiteral("AES needs a 16-byte IV, not %1 bytes").arg(iv.size()));
    // Padding is switched off below, so CBC takes only whole blocks, while CTR, a stream mode,
    // takes any length. Callers pad with pkcs7Pad and strip with pkcs7Unpad.
    if (mode == AesMode::Cbc && data.size() % 16 != 0)
        throw RangeError(QStringLiteral("AES-CBC takes whole 16-byte blocks"));
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const EVP_CIPHER *cipher = mode == AesMode::Ctr ? EVP_aes_256_ctr() : EVP_aes_256_cbc();
    if (!ctx || !EVP_CipherInit_ex(ctx.get(), cipher, nullptr, uc(key), uc(iv), encrypt ? 1 : 0))
        fail("AES set-up");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // There is one spare block of room. With padding off the output is exactly as long as the
    // input, so 48 bytes in give 48 out after the resize.
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    int written = 0, last = 0;
    if (!EVP_CipherUpdate(ctx.get(), uc(out), &written, uc(data), int(data.size()))
        || !EVP_CipherFinal_ex(ctx.get(), uc(out) + written, &last))
        fail("AES");
    out.resize(written + last);
    return out;
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    // A count of zero returns an empty array without touching the random source.
    if (count > 0 && RAND_bytes(uc(out), count) != 1)
        fail("Random source");
    return out;
}

QByteArray sha256(const QByteArray &data) { return digest("SHA256", data); }
QByteArray sha224(const QByteArray &data) { return digest("SHA224", data); }

QByteArray hmacSha256(const QByteArray &key, const QByteArray &data)
{
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), &EVP_MAC_free);
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr,
                                                                  &EVP_MAC_CTX_free);
    // A writable array because OSSL_PARAM_construct_utf8_string takes char*; the size 0 lets
    // OpenSSL measure the string itself.
    char digestName[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    QByteArray out(32, Qt::Uninitialized);
    size_t length = 0;
    // Any key length works, the empty key included; out holds the 32-byte tag and is trimmed to
    // the length OpenSSL reports.
    if (!ctx || !EVP_MAC_init(ctx.get(), uc(key), size_t(key.size()), params)
        || !EVP_MAC_update(ctx.get(), uc(data), size_t(data.size()))
        || !EVP_MAC_final(ctx.get(), uc(out), &length, size_t(out.size())))
        fail("HMAC-SHA-256");
    out.resize(int(length));
    return out;
}

QByteArray hkdfSha256(const QByteArray &inputKey, const QByteArray &salt, const QByteArray &info, int length)
{
    KdfCtx ctx = kdfContext("HKDF");
    char digestName[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0),
                           octets(OSSL_KDF_PARAM_KEY, inputKey), octets(OSSL_KDF_PARAM_SALT, salt),
                           octets(OSSL_KDF_PARAM_INFO, info), OSSL_PARAM_construct_end()};
    QByteArray out(length, Qt::Uninitialized);
    // HKDF-SHA-256 gives at most 255 × 32 = 8160 bytes; asking for more makes the derive fail and
    // throw.
    if (EVP_KDF_derive(ctx.get(), uc(out), size_t(length), params) != 1)
        fail("HKDF-SHA-256");
    return out;
}

QByteArray pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray out(length, Qt::Uninitialized);
    // The password goes in as raw bytes, with no text encoding applied here; only a return of 1
    // counts as success.
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), uc(salt), int(salt.size()), iterations,
                          EVP_sha256(), length, uc(out))
        != 1)
        fail("PBKDF2-HMAC-SHA-256");
    return out;
}

QByteArray argon2id(const QByteArray &password, const QByteArray &salt, const Argon2Params &p)
{
    QByteArray out(p.length, Qt::Uninitialized);
    // argon2_ctx wants writable pointers although it only reads them.
    QByteArray pwd = password, slt = salt, secret = p.secret, ad = p.associatedData;
    argon2_context ctx{};
    ctx.out = uc(out);
    ctx.outlen = quint32(p.length);
    // Empty inputs go in as a null pointer with length zero, the form Argon2 accepts for an absent
    // field.
    ctx.pwd = pwd.isEmpty() ? nullptr : uc(pwd);
    ctx.pwdlen = quint32(pwd.size());
    ctx.salt = slt.isEmpty() ? nullptr : uc(slt);
    ctx.saltlen = quint32(slt.size());
    ctx.secret = secret.isEmpty() ? nullptr : uc(secret);
    ctx.secretlen = quint32(secret.size());
    ctx.ad = ad.isEmpty() ? nullptr : uc(ad);
    ctx.adlen = quint32(ad.size());
    ctx.t_cost = p.passes;
    ctx.m_cost = p.memoryKiB;
    ctx.lanes = p.lanes;
    // One thread per lane, so the lanes can be filled in parallel.
    ctx.threads = p.lanes;
    ctx.version = ARGON2_VERSION_13;
    ctx.flags = ARGON2_DEFAULT_FLAGS;
    const int rc = argon2_ctx(&ctx, Argon2_id);
    // Wipes the writable password copy before it is freed, on success and on failure alike.
    OPENSSL_cleanse(pwd.data(), size_t(pwd.size()));
    // Argon2's own parameter checks end up here too, for example a salt shorter than 8 bytes, with
    // its message appended.
    if (rc != ARGON2_OK)
        throw Error(QStringLiteral("Argon2id failed: ") + QString::fromUtf8(argon2_error_message(rc)));
    return out;
}

// The job is built into a local before the co_await: GCC 12 destroys a temporary with
// captures that sits inside a co_await expression twice. The lambda copies the arguments
// before the first suspension, so callers may pass temporaries.
QCoro::Task<QByteArray> argon2idAsync(const QByteArray &password, const QByteArray &salt, const Argon2Params &params)
{
    auto future = startOffThread([password, salt, params] { return argon2id(password, salt, params); });
    co_return (co_await future).take();
}

QByteArray aes256Encrypt(AesMode mode, const QByteArray &key, const QByteArray &iv, const QByteArray &data)
{
    return aes256(true, mode, key, iv, data);
}

QByteArray aes256Decrypt(AesMode mode, const QByteArray &key, const QByteArray &iv, const QByteArray &data)
{
    return aes256(false, mode, key, iv, data);
}

QByteArray pkcs7Pad(const QByteArray &data)
{
    // Always adds 1 to 16 bytes, each holding the count: 13 bytes get three 0x03, while 16 bytes
    // get a whole block of sixteen 0x10 and become 32.
    const int pad = 16 - int(data.size() % 16);
    return data + QByteArray(pad, char(pad));
}

QByteArray pkcs7Unpad(const QByteArray &data)
{
    // The last byte gives the pad length; an empty array reads as 0, which fails the range check.
    const int pad = data.isEmpty() ? 0 : quint8(data.back());
    bool valid = data.size() % 16 == 0 && pad >= 1 && pad <= 16;
    // Every pad byte must equal the count, so a block ending 05 03 03 03 loses its last three
    // bytes, while one ending 02 03 is rejected.
    for (int i = 1; valid && i <= pad; ++i)
        valid = quint8(data.at(data.size() - i)) == pad;
    if (!valid)
        throw FormatError(QStringLiteral("Invalid or corrupted pad block"));
    return data.left(data.size() - pad);
}

QByteArray base64Url(const QByteArray &data)
{
    // URL alphabet without trailing '=': the two bytes "hi" become "aGk".
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray fromBase64Url(const QByteArray &text)
{
    auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw FormatError(QStringLiteral("Invalid base64url text"));
    return *result;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Unequal lengths return at once. Equal lengths are compared without stopping at the first
    // difference, so the time depends only on the length.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// A random version-4 UUID as 36 characters of hex digits and hyphens, without braces.
QString uuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace platform::crypto

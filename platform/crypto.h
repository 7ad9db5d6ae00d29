// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>

// Thin adapters over OpenSSL 3 and libargon2. Byte strings in, byte strings out; every
// failure of the underlying library is a platform::Error naming the step that failed.
namespace platform::crypto {

// What a job on the thread pool gave: its value, or the failure it raised there.
// QtConcurrent would wrap our own error kinds in QUnhandledException; this keeps them.
template<typename T>
struct Outcome {
    T value{};
    std::exception_ptr failure;
    T take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(value);
    }
};

// Starts `job` on the thread pool. Several callers may await the same future.
template<typename F>
QFuture<Outcome<std::invoke_result_t<F>>> startOffThread(F job)
{
    return QtConcurrent::run([job = std::move(job)]() {
        Outcome<std::invoke_result_t<F>> outcome;
        try {
            outcome.value = job();
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
}

// Bytes from the operating system's secure random source.
QByteArray randomBytes(int count);

QByteArray sha256(const QByteArray &data);
QByteArray sha224(const QByteArray &data);
QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);

// RFC 5869 with HMAC-SHA-256.
QByteArray hkdfSha256(const QByteArray &inputKey, const QByteArray &salt, const QByteArray &info, int length);

// PKCS #5 v2.1 with HMAC-SHA-256.
QByteArray pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);

struct Argon2Params {
    quint32 lanes = 4;
    quint32 memoryKiB = 10000;
    quint32 passes = 1;
    int length = 32;
    QByteArray secret;         // optional key ("K" in RFC 9106)
    QByteArray associatedData; // optional "X"
};

// Argon2id, version 1.3. Runs on the calling thread; use argon2idAsync on the event thread.
QByteArray argon2id(const QByteArray &password, const QByteArray &salt, const Argon2Params &params = {});
// The same, run on the thread pool so the event thread keeps turning. The arguments are
// copied before the task first suspends, so temporaries may be passed.
QCoro::Task<QByteArray> argon2idAsync(const QByteArray &password, const QByteArray &salt,
                                      const Argon2Params &params = {});

enum class AesMode { Ctr, Cbc };

// AES-256 without padding: CTR takes any length, CBC whole blocks only. The IV is the
// initial counter block (CTR) or the chaining value (CBC); 16 bytes either way.
QByteArray aes256Encrypt(AesMode mode, const QByteArray &key, const QByteArray &iv, const QByteArray &data);
QByteArray aes256Decrypt(AesMode mode, const QByteArray &key, const QByteArray &iv, const QByteArray &data);

// PKCS #7 to a multiple of 16 bytes; unpadding rejects anything that is not a valid pad.
QByteArray pkcs7Pad(const QByteArray &data);
QByteArray pkcs7Unpad(const QByteArray &data);

// Base64url without "=" padding, as JOSE uses it.
QByteArray base64Url(const QByteArray &data);
QByteArray fromBase64Url(const QByteArray &text);

// Compares without stopping at the first difference, so the time taken does not tell an
// attacker how much of a guess was right. Lengths are compared first.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// A random (version 4) UUID in its lower-case 36-character form.
QString uuidV4();

namespace detail {
// For the OpenSSL adapters: raises the Error for a step that failed, with OpenSSL's reason
// when it gave one, and empties its error queue so the next step starts clean.
[[noreturn]] void fail(const char *step);
} // namespace detail

} // namespace platform::crypto

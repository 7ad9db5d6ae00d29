// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/secure_store.h"

#include "platform/logging.h"

#include <QCoroSignal>
#include <QSet>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

QString &serviceName()
{
    static QString name = [] {
        const QString fromEnv = qEnvironmentVariable("TIDINGS_SECURE_STORE_SERVICE");
        return fromEnv.isEmpty() ? QStringLiteral("com.larkwell.tidings") : fromEnv;
    }();
    return name;
}

// Runs a prepared job to its end. The job deletes itself after finishing; its start is
// queued by QtKeychain, so the wait below is in place before the answer can come.
QCoro::Task<> runJob(QKeychain::Job *job)
{
    job->setAutoDelete(true);
    // Never fall back to a plain file when no keyring is there: that fails instead.
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QString &operation, const QString &key, QKeychain::Job *job)
{
    // The key names the entry, never its value, so it is safe in a message. A keyring that
    // cannot be reached (no session bus over SSH, say) fails every call the same way: saying
    // it once is enough.
    static QSet<QString> told;
    const QString message =
        QStringLiteral("[SecureStore] %1 of \"%2\" failed: %3").arg(operation, key, job->errorString());
    if (!told.contains(message)) {
        told.insert(message);
        qCWarning(lcPlatform).noquote() << message;
    }
    throw SecureStoreError(
        QStringLiteral("The system secure storage failed (%1): %2").arg(operation, job->errorString()),
        static_cast<int>(job->error()));
}

} // namespace

QString SecureStore::service() { return serviceName(); }

void SecureStore::setService(const QString &service) { serviceName() = service; }

QCoro::Task<std::optional<QString>> SecureStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(service());
    job->setKey(key);
    co_await runJob(job);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(QStringLiteral("read"), key, job);
    co_return std::optional<QString>(job->textData());
}

QCoro::Task<bool> SecureStore::contains(QString key) { co_return (co_await read(std::move(key))).has_value(); }

QCoro::Task<> SecureStore::write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(service());
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job);
    if (job->error() != QKeychain::NoError)
        fail(QStringLiteral("write"), key, job);
}

QCoro::Task<> SecureStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(service());
    job->setKey(key);
    co_await runJob(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(QStringLiteral("remove"), key, job);
}

} // namespace platform

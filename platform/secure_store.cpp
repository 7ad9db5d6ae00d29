// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/secure_store.h"

#include "platform/logging.h"
#include "platform/serial_queue.h"

#include <QSet>
#include <qt6keychain/keychain.h>

#include <memory>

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

// A keyring job of ours, deleted once its answer has been read.
struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
template<typename Job>
std::unique_ptr<Job, JobDeleter> makeJob(const QString &key)
{
    std::unique_ptr<Job, JobDeleter> job(new Job(serviceName()));
    job->setKey(key);
    return job;
}

// Runs a prepared job to its end. The job is ours until its answer has been read: a job
// that deleted itself could be gone before a queued wake-up reached it (QtTest's waits and
// Qt Quick deliver deferred deletes on their own), and the wait would never end. The
// wake-up goes through the event loop, never through the job.
QCoro::Task<> runJob(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    // Never fall back to a plain file when no keyring is there: that fails instead.
    job->setInsecureFallback(false);
    Waiters waiting;
    bool finished = false;
    const QMetaObject::Connection connection =
        QObject::connect(job, &QKeychain::Job::finished, job, [&finished, &waiting] {
            finished = true;
            waiting.wakeAll();
        });
    job->start();
    if (!finished)
        co_await waiting.wait();
    QObject::disconnect(connection);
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
    const auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(QStringLiteral("read"), key, job.get());
    co_return std::optional<QString>(job->textData());
}

QCoro::Task<bool> SecureStore::contains(QString key) { co_return (co_await read(std::move(key))).has_value(); }

QCoro::Task<> SecureStore::write(QString key, QString value)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        fail(QStringLiteral("write"), key, job.get());
}

QCoro::Task<> SecureStore::remove(QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(QStringLiteral("remove"), key, job.get());
}

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/security_key_manager_model.h"

#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/utils/logging.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/session.h"
#include "cairn/src/solid/utils/turtle.h"
#include "platform/errors.h"

#include <QPointer>
#include <QVariantMap>

namespace trellis {

SolidSecurityKeyManagerModel::SolidSecurityKeyManagerModel(QObject *parent) : QObject(parent) {}

// Emits on every call, even when the value does not change.
void SolidSecurityKeyManagerModel::setBusy(bool busy)
{
    _busy = busy;
    Q_EMIT changed();
}

void SolidSecurityKeyManagerModel::start() { startTask(); }

QCoro::Task<> SolidSecurityKeyManagerModel::startTask()
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    // The notifier's saved flag decides whether the Pod is asked at all; without it no request is
    // made and listeners get false at once.
    _isKeyCached = SecurityKeyNotifier::instance().isKeySaved();
    Q_EMIT changed();
    if (!_isKeyCached) {
        qCDebug(lcTrellis) << "[SolidSecurityKeyManager] Notifier indicates no cached key, skipping check";
        Q_EMIT keyStatusChanged(false);
        co_return;
    }
    bool cached = false;
    try {
        qCDebug(lcTrellis) << "[SolidSecurityKeyManager] Security key status: Found cached key in local secure "
                              "storage, verifying against Pod...";
        // cached ends true only when both calls return true; a first false skips the second, and
        // an exception from either leaves it false.
        const bool first = co_await cairn::KeyManager::hasSecurityKey();
        if (first) {
            cached = co_await cairn::KeyManager::hasSecurityKey();
            if (cached)
                qCDebug(lcTrellis) << "[SolidSecurityKeyManager] Security key status: Cached key verified "
                                      "successfully - Cached Locally";
            else
                qCInfo(lcTrellis) << "[SolidSecurityKeyManager] Security key status: Cached key verification "
                                     "FAILED - local cache has been cleared automatically";
        } else {
            qCDebug(lcTrellis)
                << "[SolidSecurityKeyManager] Security key status: No cached key found in local secure storage";
        }
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSecurityKeyManager] Error checking security key status: ")
                                           + platform::errorText(e);
    }
    // The shared notifier is updated before the self check, so its status changes even when this
    // model was destroyed meanwhile.
    SecurityKeyNotifier::instance().updateStatus(cached);
    if (!self)
        co_return;
    _isKeyCached = cached;
    Q_EMIT changed();
    Q_EMIT keyStatusChanged(cached);
}

void SolidSecurityKeyManagerModel::askToCache() { askToCacheTask(); }

QCoro::Task<> SolidSecurityKeyManagerModel::askToCacheTask()
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    bool loggedIn = false;
    try {
        // Any error while checking login counts as logged out, so the user is sent to log in.
        loggedIn = co_await cairn::isUserLoggedIn();
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    if (loggedIn)
        Q_EMIT cacheDialogWanted();
    else
        Q_EMIT loginRequired();
}

void SolidSecurityKeyManagerModel::cacheKey(const QString &key)
{
    // An empty key, or a call while another action runs, is dropped without any signal.
    if (key.isEmpty() || _busy)
        return;
    cacheTask(key);
}

QCoro::Task<> SolidSecurityKeyManagerModel::cacheTask(QString key)
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    // The lambda holds `key` by reference; it is the coroutine's own copy in its frame, which
    // lives until after runKeyAction has awaited the call.
    const std::function<QCoro::Task<>()> cache = [&key] { return cairn::KeyManager::setSecurityKey(key); };
    const std::optional<QString> failure = co_await runKeyAction(
        cache, true, "Security key verified and cached successfully", "Failed to cache security key: ");
    // Wiped whether the action succeeded or failed.
    key.fill(QLatin1Char('\0'));
    key.clear();
    // runKeyAction already emits the success signals; this adds invalidKey for every failure, not
    // only a wrong key.
    if (failure && self)
        Q_EMIT invalidKey();
}

// Shared by cache and clear: marks busy, runs the action, and on success sets the notifier and
// this model to cachedAfter and asks the dialog to close; gives the failure text, or nothing on
// success.
QCoro::Task<std::optional<QString>>
SolidSecurityKeyManagerModel::runKeyAction(const std::function<QCoro::Task<>()> &action, bool cachedAfter,
                                           const char *doneLog, const char *failureLog)
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    setBusy(true);
    std::optional<QString> failure;
    try {
        co_await action();
    } catch (const std::exception &e) {
        failure = platform::errorText(e);
    }
    if (failure) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSecurityKeyManager] ") + QLatin1String(failureLog)
                                           + *failure;
    } else {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSecurityKeyManager] ") + QLatin1String(doneLog);
        SecurityKeyNotifier::instance().updateStatus(cachedAfter);
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSecurityKeyManager] Security key status updated to: ")
                                           + (cachedAfter ? QStringLiteral("Cached Locally")
                                                          : QStringLiteral("Not Cached"));
    }
    // A destroyed model is not touched; busy is then never reset on it.
    if (!self)
        co_return failure;
    if (!failure) {
        _isKeyCached = cachedAfter;
        Q_EMIT closeWanted();
        Q_EMIT keyStatusChanged(cachedAfter);
    }
    // Busy is cleared after success and failure alike.
    setBusy(false);
    co_return failure;
}

// Each predicate whose IRI has a '#' becomes a row named by what follows it; a predicate "…#salt"
// with objects ["x", "y"] gives {parameter: "salt", value: "y"}. A name seen again keeps its first
// position but takes the later value; predicates with no '#' or no objects are skipped.
QVariantList SolidSecurityKeyManagerModel::keyFileRows(const QString &turtle)
{
    QVariantList rows;
    QStringList order;
    QMap<QString, QString> values;
    for (const auto &subject : cairn::turtleToTripleMap(turtle))
        for (const auto &predicate : subject.second) {
            const qsizetype hash = predicate.first.indexOf(QLatin1Char('#'));
            if (hash < 0 || predicate.second.isEmpty())
                continue;
            const QString name = predicate.first.mid(hash + 1);
            if (!values.contains(name))
                order << name;
            values[name] = predicate.second.last();
        }
    for (const QString &name : order)
        rows << QVariantMap{{QStringLiteral("parameter"), name}, {QStringLiteral("value"), values.value(name)}};
    return rows;
}

void SolidSecurityKeyManagerModel::showKey()
{
    // Relies on _isKeyCached set by start or an action; without it the Pod is not read.
    if (!_isKeyCached) {
        Q_EMIT errorDialog(tr("Notice"), tr("No security key found. Please set a security key first."));
        return;
    }
    showTask();
}

QCoro::Task<> SolidSecurityKeyManagerModel::showTask()
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    setBusy(true);
    QString body;
    QString title;
    QString error;
    try {
        const QString path = cairn::getEncKeyPath();
        body = co_await cairn::readPod(path, cairn::PathType::relativeToPod);
        // An empty file is reported as an error instead of showing an empty table.
        if (body.isEmpty()) {
            title = tr("Empty Key File");
            error = tr("The security key file exists but appears to be empty.");
        }
    } catch (const cairn::NotLoggedInException &) {
        title = tr("Not Logged In");
        error = tr("You must be logged in to view security keys.");
    } catch (const cairn::ResourceNotExistException &) {
        title = tr("Security Key File Not Found");
        error = tr("The security key file could not be found on your Pod. Please contact your administrator.");
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSecurityKeyManager] Exception reading security key: ")
                                           + platform::errorText(e);
        title = tr("Error Reading Key");
        error = platform::errorText(e);
    }
    if (!self)
        co_return;
    // Busy is cleared before either outcome is signalled.
    setBusy(false);
    if (!error.isEmpty()) {
        Q_EMIT errorDialog(title, error);
        co_return;
    }
    Q_EMIT keyFileShown(keyFileRows(body));
}

void SolidSecurityKeyManagerModel::clearKey() { clearTask(); }

QCoro::Task<> SolidSecurityKeyManagerModel::clearTask()
{
    QPointer<SolidSecurityKeyManagerModel> self(this);
    // Forgetting needs no input, so the lambda captures nothing.
    const std::function<QCoro::Task<>()> forget = [] { return cairn::KeyManager::forgetSecurityKey(); };
    const std::optional<QString> failure =
        co_await runKeyAction(forget, false, "Local security key cache cleared successfully", "Error clearing cache: ");
    if (failure && self)
        Q_EMIT errorDialog(tr("Error"), tr("Failed to clear cached security key: ") + *failure);
}

void SolidSecurityKeyManagerModel::keyChanged(bool changed)
{
    // The status is set to cached whatever `changed` is; `changed` only decides whether the dialog
    // is asked to close.
    SecurityKeyNotifier::instance().updateStatus(true);
    Q_EMIT keyStatusChanged(true);
    qCInfo(lcTrellis) << "[SolidSecurityKeyManager] Security key changed, status remains: Cached Locally";
    if (changed)
        Q_EMIT closeWanted();
}

} // namespace trellis

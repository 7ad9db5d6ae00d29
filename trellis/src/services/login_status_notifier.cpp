// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/login_status_notifier.h"

#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/session.h"
#include "platform/errors.h"
#include "trellis/src/utils/logging.h"

#include <QQmlEngine>

namespace trellis {

SolidLoginStatusNotifier &SolidLoginStatusNotifier::instance()
{
    // The singleton is created on first use and never deleted. create gives QML this same object
    // with C++ ownership, so the engine never frees it.
    static auto *notifier = new SolidLoginStatusNotifier;
    return *notifier;
}

SolidLoginStatusNotifier *SolidLoginStatusNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *notifier = &instance();
    QQmlEngine::setObjectOwnership(notifier, QQmlEngine::CppOwnership);
    return notifier;
}

void SolidLoginStatusNotifier::setWebId(std::optional<QString> webId)
{
    // Setting the same value, including nullopt twice, does not emit changed.
    if (webId == _webId)
        return;
    _webId = std::move(webId);
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> SolidLoginStatusNotifier::refreshStatus()
{
    // A call made while a check is running gets the current WebID immediately, without waiting for
    // that check.
    if (_checking) {
        const std::optional<QString> current = _webId;
        co_return current;
    }
    _checking = true;
    std::optional<QString> result;
    bool failed = false;
    try {
        const std::optional<QString> stored = co_await cairn::getWebId();
        const bool loggedIn = co_await cairn::isUserLoggedIn();
        // A WebID is reported only when the session is logged in and the stored WebID is
        // non-empty. Otherwise, including on error, the notifier goes to logged out.
        if (loggedIn && stored && !stored->isEmpty())
            result = stored;
    } catch (const std::exception &e) {
        failed = true;
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLoginStatusNotifier] refreshStatus failed: ")
                                           + platform::errorText(e);
    }
    _checking = false;
    setWebId(failed ? std::nullopt : result);
    Q_EMIT changed();
    co_return result;
}

void SolidLoginStatusNotifier::markLoggedOut() { setWebId(std::nullopt); }

SecurityKeyNotifier &SecurityKeyNotifier::instance()
{
    static auto *notifier = new SecurityKeyNotifier;
    return *notifier;
}

SecurityKeyNotifier *SecurityKeyNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *notifier = &instance();
    QQmlEngine::setObjectOwnership(notifier, QQmlEngine::CppOwnership);
    return notifier;
}

QCoro::Task<bool> SecurityKeyNotifier::refreshStatus()
{
    // A call made during a running check returns the current flag at once. Emitting changed here
    // lets views see _checking.
    if (_checking) {
        const bool current = _isKeySaved;
        co_return current;
    }
    _checking = true;
    Q_EMIT changed();
    try {
        // When a key is found, hasSecurityKey is asked a second time, and only that second answer
        // is stored.
        const bool first = co_await cairn::KeyManager::hasSecurityKey();
        _known = true;
        if (first) {
            qCDebug(lcTrellis) << "[SecurityKeyNotifier] Found cached key, verifying against Pod...";
            const bool confirmed = co_await cairn::KeyManager::hasSecurityKey();
            _isKeySaved = confirmed;
            if (confirmed)
                qCDebug(lcTrellis) << "[SecurityKeyNotifier] Cached key verified successfully - Cached Locally";
            else
                qCInfo(lcTrellis) << "[SecurityKeyNotifier] Cached key verification FAILED - local cache has been "
                                     "cleared automatically";
        } else {
            _isKeySaved = false;
            qCDebug(lcTrellis) << "[SecurityKeyNotifier] No cached key found in local secure storage";
        }
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SecurityKeyNotifier] Error refreshing status: ")
                                           + platform::errorText(e);
        // On error the saved flag keeps its previous value, but the status counts as known.
        _known = true;
    }
    _checking = false;
    Q_EMIT changed();
    const bool saved = _isKeySaved;
    co_return saved;
}

void SecurityKeyNotifier::updateStatus(bool isKeySaved)
{
    // The first update always emits because _known starts false. After that, only real changes
    // emit.
    if (_known && isKeySaved == _isKeySaved)
        return;
    _isKeySaved = isKeySaved;
    _known = true;
    Q_EMIT changed();
}

void SecurityKeyNotifier::reset()
{
    // Reset clears the flag and the checking state but leaves _known as it was.
    _isKeySaved = false;
    _checking = false;
    Q_EMIT changed();
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/handlers/solid_auth_handler.h"

#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/utils/web_id_parts.h"

#include "cairn/src/solid/utils/session.h"
#include "platform/errors.h"

#include <QPointer>
#include <QQmlEngine>

namespace trellis {

// Created on first use and never deleted, so every caller and every QML engine shares the one
// object for the whole run.
SolidAuthHandler &SolidAuthHandler::instance()
{
    static auto *handler = new SolidAuthHandler;
    return *handler;
}

SolidAuthHandler *SolidAuthHandler::create(QQmlEngine *, QJSEngine *)
{
    auto *handler = &instance();
    // CppOwnership stops a QML engine from deleting the shared instance when it lets go of it.
    QQmlEngine::setObjectOwnership(handler, QQmlEngine::CppOwnership);
    return handler;
}

// Replaces any earlier record; until the first call, title and appDirectory give their fallback
// values. The single recorded signal notifies both properties.
void SolidAuthHandler::record(Record record)
{
    _record = std::move(record);
    Q_EMIT recorded();
}

// The task runs on its own and nothing awaits it, so every failure has to be caught inside it.
void SolidAuthHandler::handleAuthAction() { authActionTask(); }

QCoro::Task<> SolidAuthHandler::authActionTask()
{
    try {
        const std::optional<QString> webId = co_await cairn::getWebId();
        // No stored WebID, or an empty one, means no earlier login: the login page opens at once.
        if (!webId || webId->isEmpty()) {
            handleLogin();
            co_return;
        }
        const bool loggedIn = co_await cairn::isUserLoggedIn();
        // A stored WebID with a live session makes the action a logout.
        if (loggedIn) {
            handleLogout();
            co_return;
        }
        // A stored WebID without a live session is cleared silently; the key notifier is then
        // reset and the status marked logged out before the login page is asked for.
        co_await cairn::silentLogout(true);
        SecurityKeyNotifier::instance().reset();
        SolidLoginStatusNotifier::instance().markLoggedOut();
        handleLogin();
    } catch (const std::exception &e) {
        // A failure in any of the awaited calls ends here: no page is requested, only the error
        // text.
        Q_EMIT authError(tr("Authentication error: ") + platform::errorText(e));
    }
}

void SolidAuthHandler::openSecurityKeyManager() { keyManagerTask(); }

QCoro::Task<> SolidAuthHandler::keyManagerTask()
{
    bool loggedIn = false;
    try {
        // A failed check leaves loggedIn false, so the tap asks for a login instead of opening the
        // key manager.
        loggedIn = co_await cairn::isUserLoggedIn();
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidAuthHandler] Error checking login status: ")
                                           + platform::errorText(e);
    }
    if (loggedIn)
        Q_EMIT keyManagerWanted();
    else
        Q_EMIT loginRequiredWanted();
}

SolidLogoutModel::SolidLogoutModel(QObject *parent) : QObject(parent) { load(); }

QCoro::Task<> SolidLogoutModel::load()
{
    // The model can be destroyed while the two awaits run; nothing is touched after them unless it
    // still exists.
    QPointer<SolidLogoutModel> self(this);
    const std::pair<QString, QString> nameVersion = co_await cairn::getAppNameVersion();
    const std::optional<QString> webId = co_await cairn::getWebId();
    if (!self)
        co_return;
    _appName = displayAppName(nameVersion.first);
    const auto parts = WebIdParts::tryParse(webId.value_or(QString()));
    // Without a WebID that parses to a user name, the question names the app instead of the user
    // and host.
    if (parts && !parts->userName.isEmpty())
        _question = tr("Logout ") + parts->userName + tr(" from ") + parts->host + QLatin1Char('?');
    else
        _question = tr("Logout from the remote Solid Server for ") + _appName + QLatin1Char('?');
    // ready stays false until both awaits have answered.
    _ready = true;
    Q_EMIT changed();
}

void SolidLogoutModel::logout() { logoutTask(); }

QCoro::Task<> SolidLogoutModel::logoutTask()
{
    // A second tap during a logout is ignored.
    if (_working)
        co_return;
    QPointer<SolidLogoutModel> self(this);
    _working = true;
    Q_EMIT changed();
    const bool done = co_await cairn::logoutPod();
    // On success the notifiers are reset and the login page requested even when the model is gone;
    // only the model's own signal needs it alive.
    if (done) {
        SolidLoginStatusNotifier::instance().markLoggedOut();
        SecurityKeyNotifier::instance().reset();
        if (self)
            Q_EMIT loggedOut();
        SolidAuthHandler::instance().handleLogin();
        co_return;
    }
    if (!self)
        co_return;
    // Clearing working lets the dialog offer the logout again.
    _working = false;
    Q_EMIT changed();
    Q_EMIT failed(tr("Logging out failed"),
                  tr("Unable to logging out the ") + _appName + tr(", please try again later"));
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/status_bar_model.h"

#include "trellis/src/handlers/solid_auth_handler.h"
#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/utils/web_id_parts.h"

#include "cairn/src/solid/utils/session.h"
#include "platform/errors.h"

#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace trellis {

SolidStatusBarModel::SolidStatusBarModel(QObject *parent) : QObject(parent)
{
    // While the first check runs, notifier changes are ignored, so they cannot overwrite the
    // result firstCheck will write. Afterwards, changed is emitted only when the WebID text
    // differs.
    connect(&SolidLoginStatusNotifier::instance(), &SolidLoginStatusNotifier::changed, this, [this] {
        if (_checking)
            return;
        const QString webId = SolidLoginStatusNotifier::instance().webIdText();
        if (webId != _webId) {
            _webId = webId;
            Q_EMIT changed();
        }
    });
    // Key changes are forwarded as they are, because showKey and keyCached read the key notifier
    // live on each call.
    connect(&SecurityKeyNotifier::instance(), &SecurityKeyNotifier::changed, this, &SolidStatusBarModel::changed);
}

void SolidStatusBarModel::start()
{
    // _started makes start idempotent: the first check runs at most once per model.
    if (_started)
        return;
    _started = true;
    // The coroutine is started without being awaited. It runs until its first suspension, and the
    // rest continues later on the event loop.
    firstCheck();
}

QCoro::Task<> SolidStatusBarModel::firstCheck()
{
    // The QPointer lets the code detect, after the awaits, whether the model was deleted in the
    // meantime.
    QPointer<SolidStatusBarModel> self(this);
    // checking becomes true and is announced before the first await, so the bar can show a pending
    // state.
    _checking = true;
    Q_EMIT changed();
    QString webId;
    try {
        const std::optional<QString> stored = co_await cairn::getWebId();
        // A WebID counts only when one is stored, is non-empty, and the session reports a login.
        // In every other case webId stays empty, which loggedIn() reads as logged out.
        if (stored && !stored->isEmpty()) {
            const bool loggedIn = co_await cairn::isUserLoggedIn();
            if (loggedIn)
                webId = *stored;
        }
    } catch (const std::exception &e) {
        // An error is logged and treated as logged out: webId is still empty when the code
        // continues below.
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidStatusBar] Error checking login status: ")
                                           + platform::errorText(e);
    }
    // If the model was destroyed during the awaits, the coroutine returns without touching its
    // members.
    if (!self)
        co_return;
    _webId = webId;
    // _checking is cleared before the refreshes below, so any changed signal they cause is no
    // longer ignored by the handler in the constructor.
    _checking = false;
    Q_EMIT changed();
    // The shell's own refresh of both states once it is shown.
    SecurityKeyNotifier::instance().refresh();
    SolidLoginStatusNotifier::instance().refresh();
}

// Both server values are derived from the current _webId on every call.
QString SolidStatusBarModel::serverUrl() const { return SolidServerInfo::fromWebId(_webId).serverUrl; }

QString SolidStatusBarModel::serverText() const { return SolidServerInfo::fromWebId(_webId).displayText; }

QString SolidStatusBarModel::serverTooltip() const
{
    return tr("**Pod**\n\n") + serverUrl()
           + tr(" - this is your selected Solid Server. You can tap here to open the server in your browser.  The "
                "Solid Server hosts your Data Vault and manages your personal online datastore (Pod) where your app "
                "data is stored securely and often encrypted (depending on your app).");
}

QString SolidStatusBarModel::loginLabel() const { return loggedIn() ? tr("Logged In") : tr("Not Logged In"); }

QString SolidStatusBarModel::loginTooltip() const
{
    // The logged-in text ends with the WebID itself, followed by a period.
    if (loggedIn())
        return tr("**Login Status**\n\nYou are currently logged in to your Pod on your Solid Server and so your data "
                  "is privately accessible from your Pod.  Tap here to log out from the Solid Server ")
               + _webId + QLatin1Char('.');
    return tr("**Login Status**\n\nYou are currently **not** logged in.  To read and write your private data from "
              "your Pod on your Solid Server you need to be logged in. Tap here to log in.");
}

// Whether the key entry shows at all depends on the key notifier's known(); whether it reads as
// cached depends on isKeySaved().
bool SolidStatusBarModel::showKey() const { return SecurityKeyNotifier::instance().known(); }

bool SolidStatusBarModel::keyCached() const { return SecurityKeyNotifier::instance().isKeySaved(); }

QString SolidStatusBarModel::keyLabel() const
{
    return keyCached() ? tr("Security Key Cached Locally") : tr("Security Key Not Cached");
}

QString SolidStatusBarModel::keyTooltip() const
{
    return tr("**Security Key Manager**\n\nTap here to manage your security key settings, view your current "
              "security key status, save a new security key, or remove an existing security key. Your security key "
              "is essential for encrypting and protecting your data.");
}

QString SolidStatusBarModel::drawerKeyTooltip() const
{
    return keyCached() ? tr("**Security Key Cached**\n\nYour encryption key is saved locally. Tap to view, change, "
                            "or forget the key.")
                       : tr("**No Security Key**\n\nNo encryption key is cached. Tap to set up a key for encrypting "
                            "data on your Solid Pod.");
}

QString SolidStatusBarModel::drawerLoginTooltip() const
{
    return loggedIn() ? tr("**Logged In**\n\nYou are authenticated with your Solid Pod. Tap to manage your session.")
                      : tr("**Not Logged In**\n\nYou are not connected to a Solid Pod. Tap to log in and access your "
                           "data.");
}

QString SolidStatusBarModel::menuTooltip() const
{
    // The menu tooltip is the one text here that explains the logged-in look of the menu icon, so
    // it changes with loggedIn().
    return loggedIn() ? tr("**Menu**\n\nOpen the menu of pages. The wavy lines show you are logged in to your Pod.")
                      : tr("**Menu**\n\nOpen the menu of pages. The lines turn wavy once you log in to your Pod.");
}

void SolidStatusBarModel::tapServer()
{
    // Only a valid http or https address is opened; an empty or non-web server URL opens nothing.
    const QUrl url(serverUrl());
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http"))
        QDesktopServices::openUrl(url);
}

void SolidStatusBarModel::tapLogin()
{
    // Logs out when logged in and logs in otherwise, both through the shared auth handler.
    if (loggedIn())
        SolidAuthHandler::instance().handleLogout();
    else
        SolidAuthHandler::instance().handleLogin();
    // The login state is re-read 500 ms later. The timer's context is this model, so the callback
    // is dropped if the model is destroyed first.
    QTimer::singleShot(500, this, [] { SolidLoginStatusNotifier::instance().refresh(); });
}

// Opening the key manager is left entirely to the auth handler.
void SolidStatusBarModel::tapKey() { SolidAuthHandler::instance().openSecurityKeyManager(); }

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/cli/login_cli.h"
#include "tidings/cli/pod_cli.h"
#include "tidings/cli/terminal.h"

#include "cairn/src/solid/authenticate.h"
#include "cairn/src/solid/utils/session.h"
#include "hallpass/src/auth/browser.h"
#include "platform/errors.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

#ifndef TIDINGS_OIDC_CLIENT_ID
#define TIDINGS_OIDC_CLIENT_ID ""
#endif

namespace tidings {

namespace {

// Strings in this file are translated under the "LoginCli" context, apart from the QObject::tr
// texts used in the pod commands.
QString tr(const char *text) { return QCoreApplication::translate("LoginCli", text); }

volatile std::sig_atomic_t interrupted = 0;
// The handler only sets a sig_atomic_t flag. The timer in cmdLogin polls that flag and does the
// actual cancelling.
void onInterrupt(int) { interrupted = 1; }

// Returns 4400 when TIDINGS_REDIRECT_PORT is unset or blank. Returns nothing when the value is not
// a whole number from 1 to 65535. Example: " 8080 " trims to 8080, while "0" or "70000" give
// nothing.
std::optional<int> redirectPort()
{
    const QString text = qEnvironmentVariable("TIDINGS_REDIRECT_PORT").trimmed();
    if (text.isEmpty())
        return 4400;
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Exit 2 for a bad port. Exit 1 when the browser login fails or the pod check after it does not
// pass. Exit 0 only when both succeed.
int cmdLogin(const QString &serverArgument)
{
    const auto port = redirectPort();
    if (!port) {
        err() << tr("TIDINGS_REDIRECT_PORT must be a port number from 1 to 65535.") << Qt::endl;
        return 2;
    }
    cairn::installSessionHooks();
    const QString server = serverArgument.isEmpty() ? cairn::defaultPodServer() : serverArgument;
    // If the old session cannot be read, it counts as not logged in. This only changes the wording
    // of the final message.
    const bool wasLoggedIn = [] {
        try {
            return platform::waitForTask(cairn::isUserLoggedIn());
        } catch (const std::exception &) {
            return false;
        }
    }();
    // The address is always printed before a browser is tried, so the login still works where no
    // browser can start.
    hallpass::openBrowser() = [](const QUrl &url) {
        out() << tr("Open this address in your browser to log in:") << Qt::endl
              << QStringLiteral("  ") << url.toString(QUrl::FullyEncoded) << Qt::endl;
        const bool opened = hallpass::openInSystemBrowser(url);
        if (!opened)
            out() << tr("(No browser could be started here; open the address on this computer by hand.)") << Qt::endl;
        return opened;
    };
    // Ctrl+C while the browser is open ends the login cleanly: nothing of it stays stored.
    interrupted = 0;
    // The previous handler is kept so it can be restored once the login has succeeded or thrown.
    auto *previous = std::signal(SIGINT, onInterrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (interrupted)
            cairn::cancelSolidAuthenticate();
    });
    // The flag is checked every 200 ms. Ctrl+C then cancels the pending authentication instead of
    // ending the process.
    watch.start(200);
    std::optional<cairn::SolidLogin> login;
    QString failure;
    try {
        login = platform::waitForTask(cairn::solidAuthenticateOrFail(server, loginClientId(), loginRedirectUris()));
    } catch (const platform::Error &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = platform::errorText(e);
    }
    // The timer stops and SIGINT is restored before any return, so a later Ctrl+C ends the process
    // as usual.
    watch.stop();
    std::signal(SIGINT, previous);
    if (!login) {
        err() << tr("The login did not complete: ") << failure << Qt::endl;
        return 1;
    }
    out() << (wasLoggedIn ? tr("Already logged in as %1.") : tr("Logged in as %1.")).arg(login->webId) << Qt::endl;
    TerminalPrompt prompt;
    return platform::waitForTask(runPodCheck(prompt)) ? 0 : 1;
}

// Nobody being logged in still counts as success. Only a failure to remove the stored session
// gives exit 1.
int cmdLogout()
{
    cairn::installSessionHooks();
    const std::optional<QString> webId = platform::waitForTask(cairn::getWebId());
    if (!webId || webId->isEmpty()) {
        out() << tr("Nobody is logged in.") << Qt::endl;
        return 0;
    }
    if (!platform::waitForTask(cairn::logoutPod())) {
        err() << tr("The stored session could not be removed from this computer's secure storage.") << Qt::endl;
        return 1;
    }
    out() << tr("Logged out of %1. The lists stay on this computer.").arg(*webId) << Qt::endl;
    return 0;
}

} // namespace

// An invalid TIDINGS_REDIRECT_PORT falls back to 4400 here. cmdLogin refuses such a port before it
// gets this far.
QStringList loginRedirectUris()
{
    return {QStringLiteral("com.larkwell.tidings://redirect"),
            QStringLiteral("http://localhost:%1/redirect.html").arg(redirectPort().value_or(4400))};
}

QString loginClientId()
{
    const QString fromEnv = qEnvironmentVariable("TIDINGS_OIDC_CLIENT_ID").trimmed();
    // A non-blank environment value takes precedence over the build-time define.
    return fromEnv.isEmpty() ? QStringLiteral(TIDINGS_OIDC_CLIENT_ID) : fromEnv;
}

// Extra arguments stop a match. For example, "logout now" or "login a b" give nothing rather than
// an exit code.
std::optional<int> runLoginCli(const QString &command, const QStringList &rest)
{
    if (command == u"login" && rest.size() <= 1)
        return cmdLogin(rest.value(0));
    if (command == u"logout" && rest.isEmpty())
        return cmdLogout();
    return std::nullopt;
}

} // namespace tidings

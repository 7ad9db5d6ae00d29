// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/solid_login_model.h"

#include "trellis/src/handlers/solid_auth_handler.h"
#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/services/skip_login.h"
#include "trellis/src/utils/diagnose_connection.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/utils/web_id_parts.h"

#include "cairn/src/solid/authenticate.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/pod_readiness.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/session.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "platform/errors.h"
#include "platform/preference_store.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QCoroTimer>
#include <typeinfo>

namespace trellis {

namespace {

// Each preference holds one value. lastServer holds the trimmed server text written by
// rememberServer and read by initialServer. staySignedIn mirrors the checkbox, and lastWebId is
// written after each successful authentication.
const QString lastServerKey = QStringLiteral("trellis_last_server");
const QString lastWebIdKey = QStringLiteral("trellis_last_webid");
const QString staySignedInKey = QStringLiteral("trellis_stay_signed_in");
// handleLogin sets this when Stay signed in is off. The next startUpTask then deletes the stored
// login once and removes the key.
const QString clearOnStartupKey = QStringLiteral("trellis_clear_session_on_startup");

platform::PreferenceStore &prefs() { return platform::PreferenceStore::instance(); }

// The timer lives in the coroutine frame, so it survives until the await resumes. handleLogin uses
// this to keep the saved-session message visible for a moment before the pod check.
QCoro::Task<> sleep(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

QString originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace

SolidLoginModel::SolidLoginModel(QObject *parent) : QObject(parent) {}

// The cases are tested in order. First comes snap confinement, which needs SNAP_NAME set and both
// markers in the error. Then a locked keyring. Anything else gets a generic text with the raw
// error appended. Only the first case fills in command and after.
SolidLoginModel::SecureStorageText SolidLoginModel::secureStorageText(const QString &error)
{
    const QString snap = qEnvironmentVariable("SNAP_NAME");
    if (!snap.isEmpty() && error.contains(QStringLiteral("AppArmor"))
        && error.contains(QStringLiteral("org.freedesktop.Secret.Service")))
        return {tr("This app is installed as a snap, and snap confinement is blocking access to your keyring, where "
                   "the login credentials are kept.\n\nAllow it once, from a terminal:"),
                QStringLiteral("sudo snap connect ") + snap + QStringLiteral(":password-manager-service"),
                tr("Then start ") + snap
                    + tr(" again.\n\nThis is needed because the snap store does not grant keyring access "
                         "automatically. Without a login you can still tap CONTINUE and use the app with your data "
                         "kept on this device.")};
    if (error.contains(QStringLiteral("KeyringLocked")))
        return {tr("Your system keyring is locked, so saved login credentials cannot be read.\n\nOn Linux, unlock the "
                   "GNOME keyring and try again:\n\n  • Install the keyring tools:\n      sudo apt install "
                   "gnome-keyring seahorse\n\n  • Open Seahorse (Passwords and Keys), then\n    File → New → "
                   "Password Keyring, name it \"Login\",\n    and set a blank password (or your login "
                   "password).\n\nAfter that the keyring unlocks automatically when you log in, and the app can "
                   "store and read your credentials."),
                {},
                {}};
    return {tr("The app could not read or write the system secure storage, so login cannot continue.\n\nDetails:\n")
                + error,
            {},
            {}};
}

// The confirmation stays for 4 seconds and has no OK button.
void SolidLoginModel::copyCommand(const QString &command)
{
    QGuiApplication::clipboard()->setText(command);
    showMessage(tr("Command copied."), 4, false);
}

QString SolidLoginModel::defaultServer() const
{
    // An unset defaultServer property falls back to the library's default pod server.
    // initialServer, knownServers and registerServer all go through here.
    return _defaultServer.isEmpty() ? cairn::defaultPodServer() : _defaultServer;
}

void SolidLoginModel::setDefaultServer(const QString &server)
{
    // Repeated writes of the same value do not emit settingsChanged, so QML bindings are not
    // re-evaluated for nothing.
    if (server == _defaultServer)
        return;
    _defaultServer = server;
    Q_EMIT settingsChanged();
}

// The in-memory choice changes even when the preference write throws. The failure is only logged,
// so the choice holds for this run but may be lost at restart.
void SolidLoginModel::setStaySignedIn(bool stay)
{
    if (stay == _staySignedIn)
        return;
    _staySignedIn = stay;
    try {
        prefs().setBool(staySignedInKey, stay);
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] could not store Stay signed in: ")
                                           + platform::errorText(e);
    }
    Q_EMIT stateChanged();
}

// A stored server wins only when it is non-blank after trimming. A missing value, a blank value or
// a read error all fall back to defaultServer.
QString SolidLoginModel::initialServer() const
{
    try {
        const auto stored = prefs().getString(lastServerKey);
        if (stored && !stored->trimmed().isEmpty())
            return *stored;
    } catch (const std::exception &) {
    }
    return defaultServer();
}

// The default comes first, then listed servers not already present, capped at 12 entries. The list
// has 13 entries. With a default outside the list, 1 + 11 entries fit and the last two listed
// servers are dropped.
QStringList SolidLoginModel::knownServers() const
{
    QStringList servers{defaultServer()};
    for (const QString &server :
         {QStringLiteral("https://solidcommunity.net/"), QStringLiteral("https://solidweb.org/"),
          QStringLiteral("https://solidweb.me/"), QStringLiteral("https://login.inrupt.com/"),
          QStringLiteral("https://teamid.live/"), QStringLiteral("https://solid.redpencil.io/"),
          QStringLiteral("https://trinpod.us/"), QStringLiteral("https://use.id/"),
          QStringLiteral("https://datapod.igrant.io/"), QStringLiteral("https://pods.solidcommunity.au/"),
          QStringLiteral("https://inrupt.net/"), QStringLiteral("https://solid.interition.net/"),
          QStringLiteral("https://css.solidcommunity.au/")})
        if (!servers.contains(server) && servers.size() < 12)
            servers << server;
    return servers;
}

QString SolidLoginModel::completion(const QString &typed) const
{
    if (typed.isEmpty())
        return {};
    const QString lower = typed.toLower();
    QString match;
    int count = 0;
    for (const QString &server : knownServers())
        if (server.toLower().startsWith(lower)) {
            match = server;
            ++count;
        }
    if (count != 1 || match == typed)
        return {};
    return match;
}

// Blank text is ignored, so clearing the field never overwrites the stored server. A write failure
// is only logged.
void SolidLoginModel::rememberServer(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    try {
        prefs().setString(lastServerKey, trimmed);
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] could not store the server: ")
                                           + platform::errorText(e);
    }
}

QString SolidLoginModel::registerServer(const QString &serverText) const
{
    const QString trimmed = serverText.trimmed();
    // This uses the same blank-to-default rule as loginTask, so Register and Login target the same
    // server for the same field text.
    return trimmed.isEmpty() ? defaultServer() : trimmed;
}

QString SolidLoginModel::closeTooltip()
{
    return tr("\n        **Close**\n\n        Close the login page and use the app without logging in. Your data\n"
              "        stays on this device. You can log in to your Solid Pod at any time\n        from within the "
              "app.\n\n        ");
}

QString SolidLoginModel::stayTooltip()
{
    return tr("**Stay signed in**\n\nWhen ticked, your login session will be cached so you can skip the browser "
              "login next time. Untick to require a fresh login on every launch.");
}

QString SolidLoginModel::serverTooltip()
{
    return tr("\n**Solid Server**\n\nThis text field contains the Solid server you will connect to\nwhere your data "
              "is hosted. It is also used as the base of the URI (Uniform\nResource Identifier) that will be used for "
              "your WebID. A WebID is a\ndecentralised identity that allows you to have a globally unique identifier "
              "for\nyour data store.\n\n");
}

void SolidLoginModel::showMessage(const QString &text, int seconds, bool withOk)
{
    // The text is kept for the lastMessage property, which notifies through messageShown itself.
    _lastMessage = text;
    Q_EMIT messageShown(text, seconds, withOk);
}

void SolidLoginModel::setBusy(bool busy, const QString &text)
{
    // The busy text is dropped whenever busy goes false. A later setBusy(true) without text
    // therefore shows no stale label.
    _busy = busy;
    _busyText = busy ? text : QString();
    Q_EMIT stateChanged();
}

void SolidLoginModel::computeStructure()
{
    // The guard makes this run once per model. It hands appDirectory to the library and reads the
    // version. appDirectory must therefore be set before open, and later changes to it are ignored
    // here.
    if (_structureKnown)
        return;
    cairn::setAppDirName(_appDirectory);
    _structureKnown = true;
    _version = QCoreApplication::applicationVersion();
    Q_EMIT stateChanged();
}

// Stay signed in defaults to true when unset or unreadable. This must run before startUp and the
// login tasks, which read _staySignedIn. The prewarm and the handler record capture the client id,
// redirect URIs and other settings as they are at this moment.
void SolidLoginModel::open()
{
    try {
        _staySignedIn = prefs().getBool(staySignedInKey).value_or(true);
    } catch (const std::exception &) {
        _staySignedIn = true;
    }
    computeStructure();
    cairn::prewarmSolidAuthenticate(_oidcClientId, _redirectUris);
    SolidAuthHandler::instance().record({_appDirectory, _title, _link, _oidcClientId, _redirectUris});
    Q_EMIT stateChanged();
}

void SolidLoginModel::startUp() { startUpTask(); }

QCoro::Task<> SolidLoginModel::startUpTask()
{
    // Every await below is followed by a check of this pointer. The model may be destroyed while
    // suspended, and touching members then would touch a freed object.
    QPointer<SolidLoginModel> self(this);
    bool clearRequired = false;
    try {
        clearRequired = prefs().getBool(clearOnStartupKey).value_or(false);
    } catch (const std::exception &) {
    }
    // The forced clear runs before the restore attempt, so a session stored without Stay signed in
    // cannot be restored. The key is removed only after the logout completes.
    if (clearRequired) {
        co_await cairn::deleteLogIn();
        SolidLoginStatusNotifier::instance().markLoggedOut();
        try {
            prefs().remove(clearOnStartupKey);
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
    }
    const bool skip = SolidSkipLogin::atStartup(_skipLoginByDefault);
    // _skipping keeps loading true while the skip decision is being carried out.
    _skipping = skip;
    _startupDone = true;
    Q_EMIT stateChanged();
    bool movedOn = false;
    if (_staySignedIn) {
        _autoLoginRunning = true;
        Q_EMIT stateChanged();
        std::optional<cairn::SolidLogin> restored;
        try {
            // A throwing restore is logged and treated as no stored session.
            restored = co_await cairn::tryRestoreSession();
        } catch (const std::exception &e) {
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] _checkAutoLogin: tryRestoreSession failed: ")
                                               + platform::errorText(e);
        }
        if (!self)
            co_return;
        // After a restore, continueTask runs silently, with no busy dialog. movedOn then prevents
        // the skip branch from continuing a second time.
        if (restored) {
            computeStructure();
            movedOn = true;
            co_await continueTask(true);
            if (!self)
                co_return;
        }
        _autoLoginRunning = false;
        Q_EMIT stateChanged();
    }
    // Skipping happens only when no restored session already moved on. continueTask then finds no
    // login, or a login without a known structure, and just emits continueToChild.
    if (!movedOn && skip) {
        movedOn = true;
        co_await continueTask(true);
        if (!self)
            co_return;
    }
    // Every path that survives reaches here, so loading drops to false even after the screen has
    // moved on.
    _skipping = false;
    Q_EMIT stateChanged();
}

void SolidLoginModel::performContinue(bool silent) { continueTask(silent); }

QCoro::Task<> SolidLoginModel::continueTask(bool silent)
{
    QPointer<SolidLoginModel> self(this);
    _cancelled = false;
    // Without Stay signed in, the stored login is deleted first. Continue then always proceeds
    // logged out and skips the pod check.
    if (!_staySignedIn) {
        co_await cairn::deleteLogIn();
        SolidLoginStatusNotifier::instance().markLoggedOut();
        if (!self)
            co_return;
    }
    bool loggedIn = false;
    try {
        // A throwing logged-in check counts as logged out, so Continue still reaches
        // continueToChild.
        loggedIn = co_await cairn::isUserLoggedIn();
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote()
            << QStringLiteral("[SolidLogin] performContinue: isUserLoggedIn failed, continuing logged out: ")
                   + platform::errorText(e);
    }
    if (!self)
        co_return;
    if (loggedIn && _structureKnown) {
        if (!silent)
            setBusy(true);
        std::optional<cairn::StructureTest> test;
        QString failure;
        try {
            test = co_await cairn::initialStructureTest();
        } catch (const std::exception &e) {
            failure = platform::errorText(e);
        }
        if (!self)
            co_return;
        // _cancelled is read before setBusy. If cancel() ran during the check, nothing more is
        // shown or emitted, and the screen stays.
        const bool cancelled = _cancelled;
        setBusy(false);
        if (cancelled)
            co_return;
        // An empty test means the check threw. The message comes from connectionFailureMessage
        // with the WebID, which may be empty.
        if (!test) {
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] Continue: Pod structure check failed: ")
                                               + failure;
            const QString webId = co_await cairn::webIdOrEmpty();
            const QString sentence = tr("Unable to check your Pod.");
            const QString message = co_await connectionFailureMessage(sentence, webId);
            if (self)
                showMessage(message, 5);
            co_return;
        }
        // For an incomplete structure, the session is dropped and both notifiers are reset. The
        // screen stays with a message instead of moving to the child.
        if (!test->complete) {
            co_await cairn::silentLogout();
            if (!self)
                co_return;
            SolidLoginStatusNotifier::instance().markLoggedOut();
            SecurityKeyNotifier::instance().reset();
            showMessage(tr("Your Pod directory structure is not initialised or is incomplete. Please log in to "
                           "initialise your Pod."),
                        5);
            co_return;
        }
        SolidLoginStatusNotifier::instance().refresh();
    }
    // This is also reached when the user is logged out or the structure is not known, so Continue
    // moves on without any pod check.
    Q_EMIT continueToChild();
}

void SolidLoginModel::performLogin(const QString &serverText) { loginTask(serverText); }

QCoro::Task<> SolidLoginModel::loginTask(QString serverText)
{
    QPointer<SolidLoginModel> self(this);
    // A second login is dropped only once the first has set _loginRunning further down, after its
    // initial awaits.
    if (_loginRunning)
        co_return;
    _cancelled = false;
    if (!_staySignedIn) {
        co_await cairn::deleteLogIn();
        SolidLoginStatusNotifier::instance().markLoggedOut();
        if (!self)
            co_return;
    }
    const QString trimmed = serverText.trimmed();
    const QString server = trimmed.isEmpty() ? defaultServer() : trimmed;
    std::optional<QString> webId;
    QString storeError;
    // Keyring errors during either read stop the login here and raise the secure-storage dialog.
    // No browser round trip is attempted.
    try {
        const bool loggedIn = co_await cairn::isUserLoggedIn();
        if (loggedIn)
            webId = co_await cairn::getWebId();
    } catch (const std::exception &e) {
        storeError = platform::errorText(e);
    }
    if (!self)
        co_return;
    if (!storeError.isEmpty()) {
        const SecureStorageText text = secureStorageText(storeError);
        Q_EMIT secureStorageError(text.before, text.command, text.after);
        co_return;
    }
    if (webId && !webId->isEmpty()) {
        const QUrl stored(*webId);
        const QUrl typed = QUrl(server).host().isEmpty() ? QUrl(QStringLiteral("https://") + server) : QUrl(server);
        // A session of another server is not reused: the person asked for this one.
        if (stored.isValid() && typed.isValid() && !typed.host().isEmpty() && originOf(stored) != originOf(typed)) {
            co_await cairn::deleteLogIn();
            SolidLoginStatusNotifier::instance().markLoggedOut();
            if (!self)
                co_return;
        }
    }
    _loginRunning = true;
    co_await handleLogin(server);
    // The flag is cleared only if the model still exists. handleLogin's result is not used here.
    if (self)
        _loginRunning = false;
}

// Every failure path and a cancel return false. True means one of the pod steps was emitted.
QCoro::Task<bool> SolidLoginModel::handleLogin(QString server)
{
    QPointer<SolidLoginModel> self(this);
    if (_cancelled)
        co_return false;
    bool wasLoggedIn = false;
    try {
        wasLoggedIn = co_await cairn::isUserLoggedIn();
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] handleLogin: isUserLoggedIn() failed: ")
                                           + platform::errorText(e);
        if (self)
            showMessage(tr("Cannot access secure storage. If your system keyring is locked, please unlock it and "
                           "try again."),
                        6);
        co_return false;
    }
    if (!self)
        co_return false;
    // The note timer is local to the coroutine. It fires only if authentication is still pending
    // after 200 ms, and it is stopped once authentication returns. An existing login gets neither
    // the busy dialog nor the note.
    QTimer browserNote;
    browserNote.setSingleShot(true);
    if (!wasLoggedIn) {
        setBusy(true, tr("Logging in..."));
        connect(&browserNote, &QTimer::timeout, this,
                [this] { showMessage(tr("Please complete the login process in your browser..."), 15); });
        browserNote.start(200);
    }
    std::optional<cairn::SolidLogin> result;
    QString listenerProblem;
    try {
        result = co_await cairn::solidAuthenticateOrFail(server, _oidcClientId, _redirectUris);
    } catch (const hallpass::SolidAuthException &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] Solid Authenticate Failed: ") + e.toString();
        // The login could not even wait for the browser (its port is taken): that sentence
        // says more than any probe of the server could.
        if (typeid(e) == typeid(hallpass::SolidAuthException))
            listenerProblem = e.message();
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] Solid Authenticate Failed: ")
                                           + platform::errorText(e);
    }
    browserNote.stop();
    // After a cancel nothing is shown, because cancel() already cleared busy and hid the message.
    if (!self || _cancelled)
        co_return false;
    // Authentication failed, but a login may still exist. In that case the code goes on to the pod
    // check below instead of reporting a failure.
    if (!result) {
        bool loggedInAfterAll = false;
        try {
            loggedInAfterAll = co_await cairn::isUserLoggedIn();
        } catch (const std::exception &) {
        }
        if (!self)
            co_return false;
        setBusy(false);
        Q_EMIT messageHidden();
        if (!loggedInAfterAll) {
            const QString sentence = tr("Unable to authenticate with ") + server + QLatin1Char('.');
            QString message;
            if (!listenerProblem.isEmpty())
                message = sentence + QLatin1Char(' ') + listenerProblem;
            else
                message = co_await connectionFailureMessage(sentence, server);
            if (self)
                showMessage(message, 5);
            co_return false;
        }
    } else {
        const QString stored = co_await cairn::webIdOrEmpty();
        if (!self)
            co_return false;
        // The WebID is remembered for next time. An empty stored WebID falls back to the server
        // text.
        const QString webId = stored.isEmpty() ? server : stored;
        try {
            prefs().setString(lastWebIdKey, webId.trimmed());
        } catch (const std::exception &) {
        }
        co_await SolidLoginStatusNotifier::instance().refreshStatus();
        if (!self)
            co_return false;
        setBusy(false);
        Q_EMIT messageHidden();
        // Reusing a saved session shows its own message and pauses 300 ms so the message appears
        // before the pod check.
        if (wasLoggedIn) {
            showMessage(tr("Logged in with your previously saved session."), 5, false);
            co_await sleep(300);
            if (!self)
                co_return false;
        }
    }
    std::optional<cairn::PodReadiness> readiness;
    try {
        readiness = co_await cairn::checkPodReadiness();
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] initialStructureTest() failed: ")
                                           + platform::errorText(e);
    }
    if (!self)
        co_return false;
    // A throwing readiness check ends here with the server-based connection message.
    if (!readiness) {
        const QString sentence = tr("Unable to check your Pod.");
        const QString message = co_await connectionFailureMessage(sentence, server);
        if (self)
            showMessage(message, 5);
        co_return false;
    }
    // The flag is set only once readiness is known. It makes the next startUpTask delete this
    // login.
    if (!_staySignedIn) {
        try {
            prefs().setBool(clearOnStartupKey, true);
        } catch (const std::exception &) {
        }
    }
    // ready marks the key as saved and continues. keyFileMissing and askKey each emit their own
    // signal. setUp and update fall through to the set-up request below.
    switch (readiness->step) {
    case cairn::PodStep::ready:
        SecurityKeyNotifier::instance().updateStatus(true);
        Q_EMIT continueToChild();
        co_return true;
    case cairn::PodStep::keyFileMissing:
        Q_EMIT podNotInitialised();
        co_return true;
    case cairn::PodStep::askKey: {
        const QString webId = co_await cairn::webIdOrEmpty();
        if (self)
            Q_EMIT keyPromptWanted(webId);
        co_return true;
    }
    case cairn::PodStep::setUp:
    case cairn::PodStep::update:
        break;
    }
    const bool update = readiness->step == cairn::PodStep::update;
    const QString appName = displayAppName(QCoreApplication::applicationName());
    showMessage(update ? tr("The Pod needs updating for the ") + appName + tr(" app.")
                       : tr("The Pod is not initialised for the ") + appName + tr(" app. Setting up your Pod..."),
                5);
    const cairn::StructureTest &test = readiness->test;
    // The structure test's folders, files and fileNames go to the set-up screen under these keys.
    const QVariantMap payload{{QStringLiteral("folders"), test.folders},
                              {QStringLiteral("files"), test.files},
                              {QStringLiteral("fileNames"), test.fileNames}};
    Q_EMIT setupWanted(payload, update);
    co_return true;
}

void SolidLoginModel::performTryAnotherAccount(const QString &serverText) { tryAnotherTask(serverText); }

QCoro::Task<> SolidLoginModel::tryAnotherTask(QString server)
{
    // A second press while one is running is ignored. The flag is cleared only if the model still
    // exists after the login.
    if (_tryingAnother)
        co_return;
    QPointer<SolidLoginModel> self(this);
    _tryingAnother = true;
    // Logging out and resetting both notifiers first means loginTask finds no stored WebID, so it
    // skips the origin comparison and always starts a fresh login.
    co_await cairn::silentLogout();
    if (!self)
        co_return;
    SolidLoginStatusNotifier::instance().markLoggedOut();
    SecurityKeyNotifier::instance().reset();
    co_await loginTask(server);
    if (self)
        _tryingAnother = false;
}

void SolidLoginModel::cancel()
{
    // continueTask and handleLogin read this flag after their awaits and then stop without
    // messages. The next continueTask or loginTask resets it.
    _cancelled = true;
    setBusy(false);
    Q_EMIT messageHidden();
    // Closing the listener ends the browser round trip here; a login half done stores nothing.
    cairn::cancelSolidAuthenticate();
}

} // namespace trellis

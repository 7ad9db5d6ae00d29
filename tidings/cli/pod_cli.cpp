// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/cli/pod_cli.h"
#include "tidings/cli/terminal.h"

#include "tidings/services/feed_list.h"
#include "tidings/services/news.h"
#include "tidings/utils/logging.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/pod_readiness.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "platform/json.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QSet>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

using platform::Json;

namespace tidings {

namespace {

// The text of an error for the person: a pod error's own sentence, never a token (pod
// errors carry addresses and server answers only).
QString sentenceOf(const std::exception &e)
{
    // Only platform::Error carries a message meant for the person. Any other exception falls back
    // to its what() text, read as UTF-8.
    if (const auto *error = dynamic_cast<const platform::Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

// The app's folder on the pod, as the login screen sets it at its start.
void ensureAppDirName() { cairn::setAppDirName(QStringLiteral("tidings")); }

QString serverOf(const QString &webId)
{
    const QUrl url(webId);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + QLatin1Char('/');
}

// The four synced lists by their pod file names, in the order the app shows them.
std::vector<SyncedListBase *> syncedLists(News &service)
{
    // Callers pair snapshots with lists by index. Every call must therefore give the lists in this
    // same order.
    return {&service.feedList(), &service.laterStories(), &service.viewedStories(), &service.dismissedLinks()};
}

// The name is the file name up to its first dot. Example: "feeds.ttl" gives "feeds".
QString listName(const SyncedListBase &list) { return list.fileName().section(QLatin1Char('.'), 0, 0); }

// The identity keys a list holds, for telling what a sync brought in.
QSet<QString> keysOf(SyncedListBase &list)
{
    QSet<QString> keys;
    // Feeds are keyed by URL, kept stories by link, and dismissed links by the link itself. Any
    // other list type gives an empty set, so its added and removed counts stay 0.
    if (auto *feeds = dynamic_cast<FeedList *>(&list)) {
        for (const Feed &f : feeds->items())
            keys.insert(f.url());
    } else if (auto *stories = dynamic_cast<KeptStories *>(&list)) {
        for (const Story &s : stories->items())
            keys.insert(s.link());
    } else if (auto *links = dynamic_cast<DismissedLinks *>(&list)) {
        for (const QString &l : links->items())
            keys.insert(l);
    }
    return keys;
}

// The first list that fails to load stops the command with an error naming that list. No command
// ever works on partly read lists.
void loadAll(News &service)
{
    for (SyncedListBase *list : syncedLists(service)) {
        try {
            platform::waitForTask(list->load());
        } catch (const std::exception &e) {
            throw platform::Error(
                QStringLiteral("The stored %1 list could not be read, so Tidings stopped before changing "
                               "anything (%2).")
                    .arg(listName(*list), platform::errorText(e)));
        }
    }
}

QCoro::Task<bool> isLoggedIn() { co_return co_await cairn::sessionIsUserLoggedIn(); }

QCoro::Task<std::optional<QString>> webId() { co_return co_await cairn::sessionWebId(); }

// Asks for a new security key twice; nothing when the two differ or one is empty.
std::optional<QString> askNewKey(PodPrompt &prompt)
{
    // A prompt that returns nothing, such as at end of input, is handled like an empty key.
    const std::optional<QString> first = prompt.askSecret(QStringLiteral("Security key: "));
    if (!first || first->isEmpty()) {
        prompt.warn(QObject::tr("Please enter a key"));
        return std::nullopt;
    }
    const std::optional<QString> second = prompt.askSecret(QStringLiteral("Retype security key: "));
    // A mismatch or end of input on the retype is not asked again. The whole setup returns false.
    if (!second || *second != *first) {
        prompt.warn(QObject::tr("Security keys do not match"));
        return std::nullopt;
    }
    return first;
}

std::optional<QString> askExistingKey(PodPrompt &prompt)
{
    const std::optional<QString> key = prompt.askSecret(QStringLiteral("Security key: "));
    if (!key || key->isEmpty()) {
        prompt.warn(QObject::tr("Please enter a key"));
        return std::nullopt;
    }
    return key;
}

using KeyStep = std::function<QCoro::Task<>()>;

// Runs a step that proves the security key against the pod; false when it failed, after
// telling the person why: a wrong key in its own sentence, anything else after `failurePrefix`.
QCoro::Task<bool> tryKeyStep(PodPrompt &prompt, const KeyStep &step, QString failurePrefix)
{
    // The key-check exception is caught before the general handler. Otherwise a wrong key would be
    // reported in the prefixed form.
    std::optional<QString> warning;
    try {
        co_await step();
    } catch (const cairn::SecurityKeyVerificationException &) {
        warning = QObject::tr("Unable to verify the security key!");
    } catch (const std::exception &e) {
        warning = failurePrefix + sentenceOf(e);
    }
    if (!warning)
        co_return true;
    prompt.warn(*warning);
    co_return false;
}

// An update asks once for the existing key. A first setup asks twice for a new one. Either way,
// initPod then creates test.folders and test.files with that key.
QCoro::Task<bool> setUpPod(PodPrompt &prompt, cairn::StructureTest test, bool update, QString server)
{
    std::optional<QString> key;
    if (update) {
        prompt.say(
            QObject::tr("The Tidings app data stored in your Pod needs to be updated to support new features. Please "
                        "provide your existing security key to authorise the update. None of your existing files "
                        "will be lost — the update only adds newly required folders and files."));
        key = askExistingKey(prompt);
    } else {
        QString message = QObject::tr("This is the first time you are using Tidings to connect to your Personal Online "
                                      "Datastore (Pod)");
        if (!server.isEmpty())
            message += QObject::tr(" on the Solid server ") + server;
        message +=
            QObject::tr(". A security key is required to encrypt and protect your data stored by this app in your "
                        "Pod. Please remember this security key as it is required to access the data created "
                        "through Tidings.");
        prompt.say(message);
        key = askNewKey(prompt);
    }
    if (!key)
        co_return false;
    prompt.say(QObject::tr("Creating resources..."));
    // The lambda captures key and test by reference. This holds because tryKeyStep is awaited
    // before this coroutine's locals go out of scope.
    const KeyStep init = [&key, &test] { return cairn::initPod(*key, test.folders, test.files); };
    const QString prefix = QObject::tr("Setup failed: ");
    co_return co_await tryKeyStep(prompt, init, prefix);
}

// For a pod already set up: "Security key saved" is printed only after setSecurityKey has
// succeeded.
QCoro::Task<bool> askKeyOfSetUpPod(PodPrompt &prompt)
{
    prompt.say(QObject::tr("Please enter the security key you previously provided for securing your data."));
    const std::optional<QString> key = askExistingKey(prompt);
    if (!key)
        co_return false;
    const KeyStep check = [&key] { return cairn::KeyManager::setSecurityKey(*key); };
    const QString prefix = QObject::tr("The security key could not be checked: ");
    if (!(co_await tryKeyStep(prompt, check, prefix)))
        co_return false;
    prompt.say(QObject::tr("Security key saved"));
    co_return true;
}

// One list's sync outcome. sent counts pending changes that went away. added and removed count
// identity keys that appeared or vanished. error is set when the list did not sync.
struct ListReport {
    QString name;
    qsizetype sent = 0;
    qsizetype added = 0;
    qsizetype removed = 0;
    std::optional<QString> error;
};

// Syncs the four lists at once and tells, per list, what went out and what came in.
QCoro::Task<std::vector<ListReport>> syncAndReport(News &service)
{
    std::vector<ListReport> reports;
    // These are snapshots taken before the sync, stored by the index order of syncedLists.
    std::vector<QSet<QString>> before;
    std::vector<size_t> pendingBefore;
    for (SyncedListBase *list : syncedLists(service)) {
        before.push_back(keysOf(*list));
        pendingBefore.push_back(list->pending().size());
    }
    co_await service.sync();
    const auto lists = syncedLists(service);
    for (size_t i = 0; i < lists.size(); ++i) {
        ListReport report;
        report.name = listName(*lists[i]);
        report.error = lists[i]->lastSyncError();
        // Example: 5 pending before and 2 after gives 3 sent. If more are pending after than
        // before, the result is negative, and describe shows 0.
        report.sent = qsizetype(pendingBefore[i]) - qsizetype(lists[i]->pending().size());
        const QSet<QString> after = keysOf(*lists[i]);
        // Example: before {a,b} and after {b,c} gives 1 added and 1 removed. An item changed in
        // place under the same key counts as neither.
        report.added = (after - before[i]).size();
        report.removed = (before[i] - after).size();
        reports.push_back(report);
    }
    co_return reports;
}

// Example output: "feeds: 3 changes sent, 1 added, 1 removed came in". With no changes it reads
// "feeds: 0 changes sent, nothing came in". A list with an error shows only its error sentence.
QString describe(const ListReport &report)
{
    if (report.error)
        return QObject::tr("%1: not synced, kept for next time: %2").arg(report.name, *report.error);
    QStringList cameIn;
    if (report.added)
        cameIn << QObject::tr("%1 added").arg(report.added);
    if (report.removed)
        cameIn << QObject::tr("%1 removed").arg(report.removed);
    return QObject::tr("%1: %2 changes sent, %3 came in")
        .arg(report.name)
        .arg(std::max<qsizetype>(0, report.sent))
        .arg(cameIn.isEmpty() ? QObject::tr("nothing") : cameIn.join(QStringLiteral(", ")));
}

// Reports only local state and the session, and exits 0 unless loadAll throws. A session read
// failure is printed to stderr in text mode and left out in JSON mode.
int cmdStatus(bool json)
{
    ensureAppDirName();
    News &service = news();
    loadAll(service);
    const std::optional<QString> id = platform::waitForTask(webId());
    bool loggedIn = false;
    std::optional<QString> sessionError;
    try {
        loggedIn = platform::waitForTask(isLoggedIn());
    } catch (const std::exception &e) {
        sessionError = sentenceOf(e);
    }
    // Only whether a key is kept: checking it against the pod is the key prompt's job.
    bool keyCached = cairn::KeyManager::isMasterKeyCached();
    // Only when no master key is cached is the secure store asked. If the store cannot be read,
    // the key counts as not cached.
    if (!keyCached) {
        try {
            keyCached =
                platform::waitForTask(platform::SecureStore::contains(cairn::KeyManager::securityKeyStoreKey()));
        } catch (const std::exception &) {
            keyCached = false;
        }
    }
    const QString server = id ? serverOf(*id) : QString();
    if (json) {
        Json status = Json::object();
        // A missing server or WebID becomes JSON null. "pending" maps each list name to its count
        // of waiting changes.
        status["server"] = server.isEmpty() ? Json(nullptr) : Json(platform::toStd(server));
        status["webId"] = id ? Json(platform::toStd(*id)) : Json(nullptr);
        status["loggedIn"] = loggedIn;
        status["keyCached"] = keyCached;
        Json pending = Json::object();
        for (SyncedListBase *list : syncedLists(service))
            pending[platform::toStd(listName(*list))] = list->pending().size();
        status["pending"] = pending;
        out() << platform::compactJson(status) << Qt::endl;
        return 0;
    }
    if (!id)
        out() << QObject::tr("Not logged in.") << Qt::endl;
    else {
        out() << QObject::tr("Server:     ") << server << Qt::endl;
        out() << QObject::tr("WebID:      ") << *id << Qt::endl;
        out() << QObject::tr("Logged in:  ")
              << (loggedIn ? QObject::tr("yes") : QObject::tr("no (the session has ended)")) << Qt::endl;
        out() << QObject::tr("Security key cached: ") << (keyCached ? QObject::tr("yes") : QObject::tr("no"))
              << Qt::endl;
    }
    if (sessionError)
        err() << QObject::tr("The session could not be read: ") << *sessionError << Qt::endl;
    out() << QObject::tr("Changes waiting to be synced:") << Qt::endl;
    for (SyncedListBase *list : syncedLists(service))
        out() << QStringLiteral("  ") << listName(*list).leftJustified(10) << list->pending().size() << Qt::endl;
    return 0;
}

// Needs both a session and a known security key before syncing. Exit 1 if any list failed, but
// every list's line is still printed.
int cmdSync()
{
    ensureAppDirName();
    News &service = news();
    loadAll(service);
    if (!platform::waitForTask(isLoggedIn())) {
        err() << QObject::tr("Not logged in: the changes stay on this device until a sync after tidings login.")
              << Qt::endl;
        return 1;
    }
    if (!platform::waitForTask(cairn::KeyManager::hasSecurityKey())) {
        err() << QObject::tr("No security key is known on this device: run tidings login to enter it.") << Qt::endl;
        return 1;
    }
    const std::vector<ListReport> reports = platform::waitForTask(syncAndReport(service));
    bool allSynced = true;
    for (const ListReport &report : reports) {
        allSynced = allSynced && !report.error;
        (report.error ? err() : out()) << describe(report) << Qt::endl;
    }
    return allSynced ? 0 : 1;
}

} // namespace

std::optional<QString> TerminalPrompt::askSecret(const QString &label)
{
    // The label goes to stderr, so stdout carries only command output.
    std::fputs(label.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::string line;
#ifdef Q_OS_UNIX
    // On a terminal, echo is off only for the one read, and the saved settings are restored before
    // the result is checked. TCSAFLUSH also drops input typed ahead. The newline stands in for the
    // Enter that was not echoed.
    if (isatty(STDIN_FILENO)) {
        termios saved{};
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        const bool got = bool(std::getline(std::cin, line));
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
        if (!got)
            return std::nullopt;
        return QString::fromLocal8Bit(line.c_str());
    }
#endif
    // For piped input, a trailing CR from CRLF line endings is dropped. This path decodes as
    // UTF-8, while the terminal path decodes as local 8-bit.
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line.c_str());
}

void TerminalPrompt::say(const QString &line) { out() << line << Qt::endl; }

void TerminalPrompt::warn(const QString &line) { err() << line << Qt::endl; }

// Requires a logged-in session, then asks the pod what it needs and acts on the step: setup,
// update, key entry, or a dead end. Only when the pod ends up ready are the lists loaded and
// synced, if syncAfter is set.
QCoro::Task<bool> runPodCheck(PodPrompt &prompt, bool syncAfter)
{
    ensureAppDirName();
    if (!(co_await isLoggedIn())) {
        prompt.warn(QObject::tr("Not logged in."));
        co_return false;
    }
    // With no WebID the server is empty, and setUpPod then leaves the server out of its message.
    const QString server = serverOf((co_await webId()).value_or(QString()));
    std::optional<cairn::PodReadiness> readiness;
    std::optional<QString> failure;
    try {
        readiness = co_await cairn::checkPodReadiness();
    } catch (const std::exception &e) {
        failure = sentenceOf(e);
    }
    if (failure) {
        prompt.warn(QObject::tr("The pod could not be checked: ") + *failure);
        co_return false;
    }
    bool ready = true;
    switch (readiness->step) {
    case cairn::PodStep::setUp:
    case cairn::PodStep::update: {
        const bool update = readiness->step == cairn::PodStep::update;
        ready = co_await setUpPod(prompt, readiness->test, update, server);
        break;
    }
    case cairn::PodStep::askKey:
        ready = co_await askKeyOfSetUpPod(prompt);
        break;
    // A missing key file cannot be fixed from here. The person is told to log out and in again.
    case cairn::PodStep::keyFileMissing:
        prompt.warn(QObject::tr("Your Pod does not appear to be initialised for this app — its encryption keys were "
                                "not found on the server. Please log out and log in again to run the setup and "
                                "re-initialise your Pod."));
        ready = false;
        break;
    case cairn::PodStep::ready:
        break;
    }
    if (!ready)
        co_return false;
    if (syncAfter) {
        News &service = news();
        // These loads are awaited directly, so a failure escapes as its own exception, without
        // loadAll's wrapped message.
        for (SyncedListBase *list : syncedLists(service))
            co_await list->load();
        const std::vector<ListReport> reports = co_await syncAndReport(service);
        for (const ListReport &report : reports)
            (report.error ? prompt.warn(describe(report)) : prompt.say(describe(report)));
    }
    co_return true;
}

// Only status has a JSON form. runPodCli also refuses sync when json is set.
bool podCommandTakesJson(const QString &command) { return command == u"status"; }

// As in runLoginCli, nothing means the command or its arguments did not match.
std::optional<int> runPodCli(const QString &command, const QStringList &rest, bool json)
{
    if (command == u"status" && rest.isEmpty())
        return cmdStatus(json);
    if (command == u"sync" && rest.isEmpty() && !json)
        return cmdSync();
    return std::nullopt;
}

} // namespace tidings

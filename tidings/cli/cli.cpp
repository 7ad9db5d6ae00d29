// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/cli/cli.h"
#include "tidings/cli/login_cli.h"
#include "tidings/cli/pod_cli.h"
#include "tidings/cli/terminal.h"

#include "tidings/services/feed_list.h"
#include "tidings/services/fetch_feed.h"
#include "tidings/services/find_feeds.h"
#include "tidings/services/news.h"
#include "tidings/utils/feed_url.h"
#include "tidings/utils/opml.h"
#include "tidings/utils/time_ago.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/preference_store.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using platform::Json;

namespace tidings {

namespace {

struct UsageError {
    QString message;
};

// Looks up text in the "Cli" translation context; only the import's progress and stop messages go
// through it.
QString tr(const char *text) { return QCoreApplication::translate("Cli", text); }

void printJson(const Json &value) { out() << platform::compactJson(value) << Qt::endl; }

// Each story takes two lines. The first holds the age, right-aligned in 11 columns, two spaces,
// then the source and title; the link below is indented 13 spaces so it lines up with the title. A
// story without a published time shows "-", and an empty source drops its " · " too.
void printStories(const std::vector<Story> &stories)
{
    const platform::Instant now = platform::now();
    for (const Story &s : stories) {
        const QString age = s.published() ? timeAgo(*s.published(), now) : QStringLiteral("-");
        out() << age.rightJustified(11) << QStringLiteral("  ")
              << (s.source().isEmpty() ? QString() : shown(s.source()) + QStringLiteral(" · ")) << shown(s.title())
              << QChar(u'\n') << QString(13, u' ') << shown(s.link()) << QChar(u'\n');
    }
    // The lines end in plain newlines, so nothing is sure to reach the terminal until this flush.
    out().flush();
}

// Prints the stories' own JSON forms in one compact array on a single line.
void printStoriesJson(const std::vector<Story> &stories)
{
    Json array = Json::array();
    for (const Story &s : stories)
        array.push_back(s.toJson());
    printJson(array);
}

// Loads a stored list; one that cannot be decoded stops the program with a clear sentence,
// and the stored text stays as it was.
template<typename List>
void loadList(List &list, const QString &what)
{
    try {
        platform::waitForTask(list.load());
    } catch (const std::exception &e) {
        // The sentence names the list, the cause, the key holding the unreadable copy and the
        // store file, so the user can find both.
        throw platform::Error(QStringLiteral("The stored %1 could not be read, so Tidings stopped before changing "
                                             "anything (%2). The stored text is kept as it was, with a copy under "
                                             "\"%3\" in %4.")
                                  .arg(what, platform::errorText(e), list.unreadableKey(),
                                       platform::PreferenceStore::instance().filePath()));
    }
}

// Loads the feed list, then the story lists; either failure throws a platform::Error, so no
// command runs on half-read lists.
News &loadedNews()
{
    loadList(feedList(), QStringLiteral("feed list"));
    News &service = news();
    try {
        platform::waitForTask(service.load());
    } catch (const std::exception &e) {
        QString copy;
        // When several lists kept an unreadable copy, the last one checked wins: viewed over later
        // over dismissed. With none, the key stays empty.
        for (SyncedListBase *list : std::initializer_list<SyncedListBase *>{
                 &service.dismissedLinks(), &service.laterStories(), &service.viewedStories()})
            if (!list->unreadableKey().isEmpty())
                copy = list->unreadableKey();
        throw platform::Error(QStringLiteral("The stored story lists could not be read, so Tidings stopped before "
                                             "changing anything (%1). The stored text is kept as it was, with a copy "
                                             "under \"%2\" in %3.")
                                  .arg(platform::errorText(e), copy, platform::PreferenceStore::instance().filePath()));
    }
    return service;
}

// Feed errors go to standard error, one line each. Each is named by the title of the listed feed
// whose address matches, or by the address when none does.
void refreshAndReport(News &service)
{
    platform::waitForTask(service.refresh());
    for (const auto &[url, sentence] : service.feedErrors()) {
        QString title = url;
        for (const Feed &feed : service.feedList().items())
            if (feed.url() == url)
                title = feed.title();
        err() << shown(title) << QStringLiteral(": ") << shown(sentence) << Qt::endl;
    }
}

// With `cached`, the stories of each feed's last good read as kept on the device, without
// reading the web.
int cmdNews(bool json, bool cached)
{
    News &service = loadedNews();
    // showCached puts the stories of each feed's last good read in place; no refresh follows, so
    // nothing is read from the web.
    if (cached)
        service.showCached();
    if (json) {
        // Under JSON the errors are not printed to standard error; they travel in the "feedErrors"
        // object instead.
        if (!cached)
            platform::waitForTask(service.refresh());
        // Written story by story: a tree of thousands of stories would double the peak memory.
        out() << "{\"stories\":[";
        // The flag puts a comma before every story but the first, so the array stays valid JSON.
        bool first = true;
        for (const Story &s : service.newsStories()) {
            out() << (first ? "" : ",") << platform::compactJson(s.toJson());
            first = false;
        }
        Json errors = Json::object();
        for (const auto &[url, sentence] : service.feedErrors())
            errors[platform::toStd(url)] = platform::toStd(sentence);
        out() << "],\"feedErrors\":" << platform::compactJson(errors) << "}" << Qt::endl;
        return 0;
    }
    if (!cached)
        refreshAndReport(service);
    // printStories then writes nothing, so this sentence is the whole output.
    if (service.newsStories().empty())
        out() << "No stories." << Qt::endl;
    printStories(service.newsStories());
    return 0;
}

int cmdFeeds(bool json)
{
    loadList(feedList(), QStringLiteral("feed list"));
    if (json) {
        Json array = Json::array();
        for (const Feed &f : feedList().items())
            array.push_back(f.toJson());
        printJson(array);
        return 0;
    }
    // Each feed prints its title on one line and its address below it, indented four spaces.
    for (const Feed &f : feedList().items())
        out() << shown(f.title()) << QChar(u'\n') << QStringLiteral("    ") << shown(f.url()) << QChar(u'\n');
    out().flush();
    return 0;
}

// Gives feedUrl's form when it returns one; otherwise the address as typed, trimmed.
QString normalisedAddress(const QString &address) { return feedUrl(address).value_or(address.trimmed()); }

int cmdAdd(const QString &address)
{
    loadList(feedList(), QStringLiteral("feed list"));
    const QString url = normalisedAddress(address);
    ParsedFeed parsed;
    try {
        // The feed is read before it is added. An unreachable or unparseable address prints its
        // sentence, exits with 1 and leaves the list untouched.
        parsed = platform::waitForTask(fetchFeed(url));
    } catch (const std::exception &e) {
        err() << shown(feedError(e)) << Qt::endl;
        return 1;
    }
    // A feed without a title is named by the host of its address.
    const QString title = parsed.title.isEmpty() ? QUrl(url).host() : parsed.title;
    platform::waitForTask(feedList().add(Feed(url, title)));
    out() << "Added " << shown(title) << " (" << shown(url) << ")." << Qt::endl;
    return 0;
}

int cmdRemove(const QString &address)
{
    loadList(feedList(), QStringLiteral("feed list"));
    // The address as typed is tried first, then its normalised form, so an entry stored in a form
    // that normalising would change can still be removed.
    QString url = address.trimmed();
    if (!feedList().containsKey(url))
        url = normalisedAddress(address);
    if (!feedList().containsKey(url)) {
        err() << "No feed with the address " << shown(shortened(address.trimmed())) << " is in the list." << Qt::endl;
        return 1;
    }
    platform::waitForTask(feedList().removeKey(url));
    out() << "Removed " << shown(url) << "." << Qt::endl;
    return 0;
}

int cmdFind(const QString &text, bool json)
{
    std::vector<FoundFeed> found;
    try {
        found = platform::waitForTask(findFeeds(text));
    } catch (const std::exception &e) {
        err() << shown(feedError(e)) << Qt::endl;
        return 1;
    }
    // "subscribers" is written only when the count is known; the other three keys are always
    // present, empty or not.
    if (json) {
        Json array = Json::array();
        for (const FoundFeed &f : found) {
            Json o = Json::object();
            o["url"] = platform::toStd(f.url());
            o["title"] = platform::toStd(f.title());
            o["description"] = platform::toStd(f.description());
            if (f.subscribers())
                o["subscribers"] = *f.subscribers();
            array.push_back(std::move(o));
        }
        printJson(array);
        return 0;
    }
    for (const FoundFeed &f : found) {
        out() << shown(f.title());
        if (f.subscribers())
            out() << "  (" << *f.subscribers() << " readers)";
        out() << QChar(u'\n') << QStringLiteral("    ") << shown(f.url()) << QChar(u'\n');
        if (!f.description().isEmpty())
            out() << QStringLiteral("    ") << shown(f.description()) << QChar(u'\n');
    }
    out().flush();
    return 0;
}

// Later and viewed need no network and come newest first. Under --json, the feed errors of the
// dismissed refresh are not printed.
int cmdPlace(StoryPlace place, bool json)
{
    News &service = loadedNews();
    std::vector<Story> stories;
    if (place == StoryPlace::later)
        stories = service.laterNewestFirst();
    else if (place == StoryPlace::viewed)
        stories = service.viewedNewestFirst();
    else {
        // Dismissed shows the dismissed stories the feeds still carry, so read them.
        if (json)
            platform::waitForTask(service.refresh());
        else
            refreshAndReport(service);
        stories = service.dismissedStories();
    }
    if (json)
        printStoriesJson(stories);
    else if (stories.empty())
        out() << "No stories." << Qt::endl;
    else
        printStories(stories);
    return 0;
}

int cmdImport(const QString &path)
{
    loadList(feedList(), QStringLiteral("feed list"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "Could not open " << shown(path) << ": " << file.errorString() << Qt::endl;
        return 1;
    }
    std::vector<Feed> feeds;
    try {
        // An OPML file that cannot be parsed prints the parser's message and exits with 1 before
        // anything is added.
        feeds = parseOpml(file.readAll());
    } catch (const platform::Error &e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    // A few large batches: each is one stored change, so the time grows with the number of
    // feeds, not its square, and a disk that fills up part way still leaves whole batches.
    const bool terminal = ::isatty(::fileno(stderr));
    const size_t total = feeds.size();
    // Each batch holds at least 5000 feeds, or else a tenth of the total rounded up. For example,
    // 120000 feeds make ten batches of 12000, while 8000 feeds make one batch of 5000 and one of
    // 3000.
    const size_t batch = std::max<size_t>(5000, (total + 9) / 10);
    int added = 0;
    for (size_t start = 0; start < total; start += batch) {
        const size_t end = std::min(total, start + batch);
        try {
            // Each batch is a new vector copied from its slice; addMissing answers how many of
            // them it added.
            added += platform::waitForTask(feedList().addMissing(
                std::vector<Feed>(feeds.begin() + qsizetype(start), feeds.begin() + qsizetype(end))));
        } catch (const platform::Error &e) {
            // After a finished batch the \r progress line is still open, so a newline ends it
            // before the message.
            if (terminal && start > 0)
                err() << QChar(u'\n');
            // added counts only feeds that were new to the list, so the sentence tells how many
            // went in before the failing batch.
            err() << e.message() << QChar(u' ')
                  << (added == 1 ? tr("The import stopped after adding 1 feed.")
                                 : tr("The import stopped after adding %1 feeds.").arg(added))
                  << Qt::endl;
            return 1;
        }
        // Shown only when there is more than one batch; each update overwrites the line through
        // the \r.
        if (terminal && total > batch)
            err() << QChar(u'\r') << tr("Importing feeds: %1 of %2").arg(end).arg(total) << Qt::flush;
    }
    if (terminal && total > batch)
        err() << QChar(u'\n') << Qt::flush;
    // The second number is every feed of the file that addMissing did not add.
    out() << importSummary(added, int(feeds.size()) - added) << Qt::endl;
    return 0;
}

int cmdExport(const QString &path)
{
    loadList(feedList(), QStringLiteral("feed list"));
    const QByteArray opml = writeOpml(feedList().items());
    // An empty path or "-" writes the bare OPML to standard output, with no closing sentence, so
    // it can be piped.
    if (path.isEmpty() || path == u"-") {
        QFile stdoutFile;
        (void)stdoutFile.open(stdout, QIODevice::WriteOnly);
        stdoutFile.write(opml);
        return 0;
    }
    QFile file(path);
    // A short write counts as a failure, just as an open that fails does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(opml) != opml.size()) {
        err() << "Could not write " << shown(path) << ": " << file.errorString() << Qt::endl;
        return 1;
    }
    out() << "Wrote " << feedList().items().size() << " feeds to " << path << "." << Qt::endl;
    return 0;
}

} // namespace

// Printed by --help, -h and help. The short usage line in runCli lists only the feed and story
// commands.
QString usageText()
{
    return QStringLiteral(
        "Usage: tidings [COMMAND]\n"
        "Without a command, opens the window (or prints the news when there is no display).\n"
        "\n"
        "Commands:\n"
        "  news [--cached] [--json]    read every feed once and print the news, newest first;\n"
        "                              with --cached, the stories of the last refresh, offline\n"
        "  feeds [--json]              the feed list\n"
        "  add ADDRESS                 read the feed at ADDRESS and add it to the list\n"
        "  remove ADDRESS              remove the feed with that address\n"
        "  find TEXT... [--json]       find feeds by a site's address or by words\n"
        "  later|viewed|dismissed [--json]  the stories kept for later, viewed or dismissed\n"
        "  import FILE                 add the feeds of an OPML file\n"
        "  export [FILE]               write the feed list as OPML (to standard output without FILE)\n"
        "  login [SERVER]              log in to your Solid pod (opens the browser) and set up or unlock the pod\n"
        "  logout                      log out of the pod; the lists stay on this computer\n"
        "  status [--json]             the pod session, the security key and the changes waiting to be synced\n"
        "  sync                        sync the four lists with the pod now and tell what came in and went out\n"
        "  --help, --version\n");
}

// Both flags are taken out wherever they stand, so "--json news" and "news --json" mean the same.
// The command is then the first word left, empty when none is.
int runCli(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    const bool cached = args.removeAll(QStringLiteral("--cached")) > 0;
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    // The pod commands say for themselves whether they take --json.
    const bool jsonAllowed = command == u"news" || command == u"feeds" || command == u"find" || command == u"later"
                             || command == u"viewed" || command == u"dismissed" || podCommandTakesJson(command);
    auto usage = [](const QString &why) {
        err() << why << Qt::endl
              << "Usage: tidings [news|feeds|add|remove|find|later|viewed|dismissed|import|export] "
                 "[--json]; see tidings --help"
              << Qt::endl;
        // Usage mistakes exit with 2, failures with 1 and success with 0.
        return 2;
    };
    if (json && !jsonAllowed)
        return usage(QStringLiteral("--json does not go with this command."));
    if (cached && command != u"news")
        return usage(QStringLiteral("--cached goes only with news."));
    try {
        if (command == u"--help" || command == u"-h" || command == u"help") {
            out() << usageText();
            out().flush();
            return 0;
        }
        if (command == u"--version") {
            out() << "Tidings " << TIDINGS_VERSION << Qt::endl;
            return 0;
        }
        // Each command also checks its argument count. A wrong count falls through to the pod and
        // login handlers, and then to "Wrong call".
        if (command == u"news" && rest.isEmpty())
            return cmdNews(json, cached);
        if (command == u"feeds" && rest.isEmpty())
            return cmdFeeds(json);
        if (command == u"add" && rest.size() == 1)
            return cmdAdd(rest[0]);
        if (command == u"remove" && rest.size() == 1)
            return cmdRemove(rest[0]);
        if (command == u"find" && !rest.isEmpty())
            return cmdFind(rest.join(u' '), json);
        if (command == u"later" && rest.isEmpty())
            return cmdPlace(StoryPlace::later, json);
        if (command == u"viewed" && rest.isEmpty())
            return cmdPlace(StoryPlace::viewed, json);
        if (command == u"dismissed" && rest.isEmpty())
            return cmdPlace(StoryPlace::dismissed, json);
        if (command == u"import" && rest.size() == 1)
            return cmdImport(rest[0]);
        if (command == u"export" && rest.size() <= 1)
            return cmdExport(rest.value(0));
        // These return no value for a command they do not handle, so the search goes on.
        if (const std::optional<int> code = runPodCli(command, rest, json))
            return *code;
        if (const std::optional<int> code = runLoginCli(command, rest))
            return *code;
    } catch (const platform::Error &e) {
        // A platform::Error carries a sentence meant for the user and is printed as it is; other
        // exceptions go through errorText.
        err() << shown(e.message()) << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err() << shown(platform::errorText(e)) << Qt::endl;
        return 1;
    }
    if (command.isEmpty())
        return usage(QStringLiteral("No command given."));
    // The whole call, flags included, is echoed back in shortened form.
    return usage(QStringLiteral("Wrong call: tidings ") + shown(shortened(arguments.join(u' '))));
}

} // namespace tidings

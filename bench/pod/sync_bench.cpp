// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One sync of the four lists against a real Community Solid Server on loopback: HTTP
// requests and wall time of the first sync (no documents on the pod yet) and of a sync
// with nothing changed, beside the fewest requests the protocol needs. Prints
// "name value" lines for bench/pod/run.sh.
#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/services/dismissed_links.h"
#include "tidings/services/feed_list.h"
#include "tidings/services/kept_stories.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

using namespace tidings;
using platform::waitForTask;

namespace {

struct Lists {
    FeedList feeds;
    KeptStories later{QStringLiteral("later")};
    KeptStories viewed{QStringLiteral("viewed"), 500};
    DismissedLinks dismissed;
    std::vector<SyncedListBase *> all() { return {&feeds, &later, &viewed, &dismissed}; }
};

void syncAll(Lists &lists)
{
    std::vector<QCoro::Task<>> runs;
    for (SyncedListBase *list : lists.all())
        runs.push_back(list->sync());
    for (auto &run : runs)
        waitForTask(run);
}

void measure(const char *name, Lists &lists)
{
    const qint64 before = cairn::podRequestCount();
    QElapsedTimer timer;
    timer.start();
    syncAll(lists);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s_requests %lld\n%s_ms %.1f\n", name, static_cast<long long>(cairn::podRequestCount() - before), name,
                ms);
    for (SyncedListBase *list : lists.all())
        if (list->lastSyncError())
            std::fprintf(stderr, "%s: %s\n", qPrintable(list->fileName()), qPrintable(*list->lastSyncError()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    platform::SecureStore::setService(QStringLiteral("tidings-bench-")
                                      + QUuid::createUuid().toString(QUuid::WithoutBraces));
    cairn::setAppDirName(QStringLiteral("tidings"));
    cairn::testing::CssServer css;
    try {
        css.start();
        auto session = cairn::testing::TestPodSession::create(css, QStringLiteral("bench"));
        session->install();
        const cairn::StructureTest test = waitForTask(cairn::initialStructureTest());
        waitForTask(cairn::initPod(QStringLiteral("bench key"), test.folders, test.files));

        Lists lists;
        // 500 stories spread over the lists as a reader's would be, filled without
        // syncing: the changes wait in the log like those of a first login.
        cairn::testing::TestPodSession::uninstall();
        for (int i = 0; i < 50; ++i)
            waitForTask(lists.feeds.add(
                Feed(QStringLiteral("https://example.org/feed-%1.xml").arg(i), QStringLiteral("Feed %1").arg(i))));
        for (int i = 0; i < 150; ++i) {
            const Story story(QStringLiteral("Story %1 with a title of ordinary length").arg(i),
                              QStringLiteral("https://example.org/story-%1.html").arg(i), QStringLiteral("Example"),
                              QStringLiteral("A summary of a couple of sentences, as feeds carry them. ").repeated(3));
            waitForTask(lists.later.add(story));
            waitForTask(lists.viewed.add(story));
        }
        for (int i = 0; i < 200; ++i)
            waitForTask(lists.dismissed.add(QStringLiteral("https://example.org/dismissed-%1.html").arg(i)));
        session->install();

        measure("first_sync", lists);
        measure("unchanged_sync", lists);
        // A fresh process: keys are read from the pod again (and the key derived once).
        waitForTask(cairn::KeyManager::clear(true));
        measure("unchanged_sync_new_process", lists);
        std::printf("fewest_first_sync 14\nfewest_unchanged_sync 4\nfewest_unchanged_sync_new_process 6\n");
        css.stop();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sync benchmark failed: %s\n", e.what());
        return 0;
    }
    return 0;
}

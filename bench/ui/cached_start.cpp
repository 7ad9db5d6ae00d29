// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start to the first story on the screen when the last refresh's stories are kept on the
// device, against an empty start to the same screen with nothing in it yet.
//   bench_ui_cached prepare DIR N   a profile in DIR with N cached stories over 100 feeds
//   bench_ui_cached story DIR       exits on the first frame that shows a story
//   bench_ui_cached screen DIR      exits on the first frame that shows the News screen
// The feeds never answer, so what is measured is the start alone.
#include "first_frame.h"

#include "tidings/app.h"
#include "tidings/services/news.h"

#include "platform/wait.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>

using namespace tidings;

namespace {

int prepare(int count)
{
    platform::waitForTask(feedList().load());
    std::vector<Feed> feeds;
    for (int f = 0; f < 100; ++f)
        feeds.emplace_back(QStringLiteral("http://127.0.0.1:9/site%1/feed.xml").arg(f),
                           QStringLiteral("Site %1").arg(f));
    for (const Feed &old : feedList().items())
        platform::waitForTask(feedList().remove(old));
    platform::waitForTask(feedList().addMissing(feeds));
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    StoryCache cache;
    for (int f = 0; f < 100; ++f) {
        CachedFeed cached;
        cached.title = feeds[size_t(f)].title();
        for (int i = f; i < count; i += 100)
            cached.stories.emplace_back(
                QStringLiteral("Story number %1 with a title long enough to wrap in a narrow window").arg(i),
                QStringLiteral("https://example.org/site%1/story/%2").arg(f).arg(i), cached.title,
                QStringLiteral("A summary of story %1, a sentence or two of plain text as feeds "
                               "give them, cut after three lines in the tile.")
                    .arg(i),
                now - std::chrono::minutes(i), QStringLiteral("https://example.org/pictures/%1.jpg").arg(i));
        cached.validators.etag = QByteArray::number(f);
        cache.store(feeds[size_t(f)].url(), std::move(cached));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_ui_cached prepare|story|frame DIR [N]\n");
        return 2;
    }
    const QByteArray dir = argv[2];
    qputenv("XDG_DATA_HOME", dir + "/data");
    qputenv("XDG_CACHE_HOME", dir + "/cache");
    const QString mode = QString::fromLatin1(argv[1]);
    if (mode == QStringLiteral("prepare")) {
        QCoreApplication app(argc, argv); // no display needed to write a profile
        return prepare(argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 5000);
    }
    QGuiApplication app(argc, argv);

    news().fetcher = [](const QString &, const QString &) -> QCoro::Task<ParsedFeed> {
        co_await QCoro::sleepFor(std::chrono::minutes(1));
        co_return ParsedFeed{};
    };
    QQmlApplicationEngine engine;
    QQuickWindow *window = startWindow(engine);
    if (!window)
        return 1;
    const bool story = mode == QStringLiteral("story");
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window, story] {
        QQuickItem *list = newsList(window);
        if (list && (!story || list->property("count").toInt() > 0))
            reportFirstFrame();
        window->update(); // the screen is made after the shell's first frame; keep frames coming
    });
    return app.exec();
}

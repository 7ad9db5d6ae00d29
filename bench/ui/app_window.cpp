// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tidings' own start-up, measured: the window program up to its first frame, its resident
// memory with a given number of stories, and the worst frame while scrolling through them.
//   bench_ui_app startup            exits on the first frame
//   bench_ui_app memory N           prints the resident set (kB) with N stories shown
//   bench_ui_app scroll N           scrolls through N stories, prints frame times (ms)
#include "first_frame.h"

#include "tidings/app.h"
#include "tidings/services/news.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoroTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace tidings;

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Stories made up in memory: the measure is of the screens, not of the network.
void feedStories(int count)
{
    news().fetcher = [count](const QString &url, const QString &source) -> QCoro::Task<ParsedFeed> {
        ParsedFeed feed;
        if (url != FeedList::defaultFeeds().front().url())
            co_return feed;
        const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        for (int i = 0; i < count; ++i)
            feed.stories.emplace_back(
                QStringLiteral("Story number %1 with a title long enough to wrap in a narrow window").arg(i),
                QStringLiteral("https://example.org/story/%1").arg(i), source,
                QStringLiteral("A summary of story %1, a sentence or two of plain text as feeds "
                               "give them, cut after three lines in the tile.")
                    .arg(i),
                now - std::chrono::minutes(i));
        co_return feed;
    };
}

} // namespace

int main(int argc, char **argv)
{
    // A fresh profile, unless the runner names one (a returning user's start).
    QTemporaryDir data;
    if (!qEnvironmentVariableIsSet("BENCH_PROFILE"))
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    else
        qputenv("XDG_DATA_HOME", qgetenv("BENCH_PROFILE"));
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("startup");
    const int count = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 0;
    feedStories(count);

    QQmlApplicationEngine engine;
    QQuickWindow *window = startWindow(engine);
    if (!window)
        return 1;

    if (mode == QStringLiteral("startup")) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { reportFirstFrame(); });
        return app.exec();
    }

    // Memory and scrolling wait until the stories are on the screen.
    QTimer::singleShot(0, &app, [&] {
        [](QQuickWindow *window, QString mode) -> QCoro::Task<> {
            co_await news().refresh();
            // The screen is made just after the shell's first frame.
            QQuickItem *list = nullptr;
            while (!(list = newsList(window)) || list->property("count").toInt() < int(news().newsStories().size()))
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            if (mode == QStringLiteral("memory")) {
                QTimer::singleShot(1500, qApp, [list] {
                    std::printf("%ld %d\n", residentKb(), list ? list->property("count").toInt() : -1);
                    QCoreApplication::exit(0);
                });
                co_return;
            }
            auto *frames = new std::vector<double>;
            auto *clock = new QElapsedTimer;
            // Each frame moves the list by a screenful and a half (a hard flick), so that
            // every frame brings new tiles into view.
            QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [=] {
                if (clock->isValid())
                    frames->push_back(clock->nsecsElapsed() / 1e6);
                clock->start();
                const qreal y = list->property("contentY").toReal();
                const qreal end = list->property("contentHeight").toReal() - list->height();
                if (y >= end || frames->size() > 20000) {
                    std::sort(frames->begin(), frames->end());
                    const double worst = frames->back();
                    const double p99 = (*frames)[size_t(frames->size() * 0.99)];
                    const double median = (*frames)[frames->size() / 2];
                    std::printf("%zu %.2f %.2f %.2f\n", frames->size(), median, p99, worst);
                    QCoreApplication::exit(0);
                    return;
                }
                list->setProperty("contentY", std::min(end, y + list->height() * 1.5));
            });
            window->update();
        }(window, mode);
    });
    return app.exec();
}

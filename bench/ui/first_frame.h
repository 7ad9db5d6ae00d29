// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

// The runner puts its clock reading at launch in BENCH_LAUNCH_NS; at the first frame the
// program prints how long ago that was and leaves at once, so that tearing down is not counted.
[[noreturn]] inline void reportFirstFrame()
{
    const long long launched = qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
    std::printf("%.1f\n", launched ? (ns - launched) / 1e6 : -1.0);
    std::fflush(stdout);
    std::_Exit(0);
}

// The News screen's story list, once the screen has been made (just after the shell's first
// frame); null before.
inline QQuickItem *newsList(QQuickWindow *window)
{
    std::vector<QQuickItem *> pending{window->contentItem()};
    while (!pending.empty()) {
        QQuickItem *item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        if (item->objectName() == QStringLiteral("newsScreen"))
            return item->property("list").value<QQuickItem *>();
        const QList<QQuickItem *> children = item->childItems();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

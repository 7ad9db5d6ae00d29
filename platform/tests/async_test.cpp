// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/serial_queue.h"
#include "platform/shared_load.h"
#include "platform/errors.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {
QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.start(ms);
    co_await timer;
}
} // namespace

class AsyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Changes queued at once run one at a time in their order, a failure included, and
    // each failure reaches only its own caller.
    void serialQueueKeepsOrder()
    {
        SerialQueue queue;
        QStringList log;
        int running = 0, mostAtOnce = 0;
        std::vector<QCoro::Task<>> runs;
        for (int i = 0; i < 6; ++i) {
            runs.push_back(queue.run([&, i]() -> QCoro::Task<> {
                mostAtOnce = std::max(mostAtOnce, ++running);
                co_await pause(i % 2 ? 1 : 5);
                log << QString::number(i);
                --running;
                if (i == 2)
                    throw Error(QStringLiteral("change 2 failed"));
            }));
        }
        int failures = 0;
        for (auto &run : runs) {
            try {
                waitForTask(run);
            } catch (const Error &) {
                ++failures;
            }
        }
        QCOMPARE(log, (QStringList{"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(failures, 1);
        QCOMPARE(mostAtOnce, 1);
        QVERIFY(!queue.busy());
        // Many quick changes in a row: no stale wake-up is left behind.
        for (int round = 0; round < 3; ++round) {
            std::vector<QCoro::Task<>> quick;
            for (int i = 0; i < 50; ++i)
                quick.push_back(queue.run([]() -> QCoro::Task<> { co_return; }));
            for (auto &q : quick)
                waitForTask(q);
        }
        QVERIFY(!queue.busy());
    }

    // Callers arriving during a load join it and share its outcome; the next call after
    // it ended loads again.
    void sharedLoadJoins()
    {
        int loads = 0;
        bool fail = true;
        SharedLoad load([&]() -> QCoro::Task<> {
            ++loads;
            co_await pause(5);
            if (fail)
                throw Error(QStringLiteral("not there"));
        });
        auto first = load.run();
        auto second = load.run();
        QVERIFY(load.running());
        QVERIFY_THROWS_EXCEPTION(Error, waitForTask(first));
        QVERIFY_THROWS_EXCEPTION(Error, waitForTask(second));
        QCOMPARE(loads, 1);
        fail = false;
        auto third = load.run();
        auto fourth = load.run();
        waitForTask(third);
        waitForTask(fourth);
        QCOMPARE(loads, 2);
    }
};

QTEST_GUILESS_MAIN(AsyncTest)
#include "async_test.moc"

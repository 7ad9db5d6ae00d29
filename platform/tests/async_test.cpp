// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/serial_queue.h"
#include "platform/in_flight.h"
#include "platform/shared_run.h"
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

    // Requests that arrive while a run is in flight cost one more pass, not one each, and
    // every caller completes when the run does.
    void sharedRunCollapsesRequests()
    {
        int passes = 0;
        SharedRun run([&]() -> QCoro::Task<> {
            ++passes;
            QTimer t;
            t.start(20);
            co_await t;
        });
        auto first = run.run();
        auto second = run.run();
        auto third = run.run();
        auto fourth = run.run();
        QVERIFY(run.running());
        waitForTask(first);
        waitForTask(second);
        waitForTask(fourth);
        waitForTask(third);
        QCOMPARE(passes, 2);
        QVERIFY(!run.running());
        waitForTask(run.run());
        QCOMPARE(passes, 3);
    }
    // A caller still waiting to wake from the end of one run when the next run ends at
    // once must be woken exactly once.
    void sharedRunWakesJoinersOnce()
    {
        int passes = 0;
        SharedRun run([&]() -> QCoro::Task<> {
            if (passes++ == 0)
                co_await pause(5);
        });
        bool chainedDone = false;
        const auto chain = [&]() -> QCoro::Task<> {
            co_await run.run();
            co_await run.run(); // ends before the joiner below has woken
            chainedDone = true;
        };
        auto chained = chain();
        auto joiner = run.run();
        waitForTask(joiner);
        waitForTask(chained);
        QVERIFY(chainedDone);
        QCOMPARE(passes, 3);
        QVERIFY(!run.running());
        waitForTask(pause(20)); // the event loop runs any wake-up left behind
    }

    // Callers arriving during a run join it and share its value or its failure; the next
    // call after it ended starts again.
    void inFlightJoins()
    {
        int runs = 0;
        bool fail = true;
        InFlight<int> slot;
        const InFlight<int>::Start start = [&]() -> QCoro::Task<int> {
            const int run = ++runs;
            co_await pause(5);
            if (fail)
                throw Error(QStringLiteral("not there"));
            co_return run * 10;
        };
        auto first = slot.join(start);
        auto second = slot.join(start);
        QVERIFY(slot.active());
        QVERIFY_THROWS_EXCEPTION(Error, waitForTask(first));
        QVERIFY_THROWS_EXCEPTION(Error, waitForTask(second));
        QCOMPARE(runs, 1);
        QVERIFY(!slot.active());
        fail = false;
        auto third = slot.join(start);
        auto fourth = slot.join(start);
        QCOMPARE(waitForTask(fourth), 20);
        QCOMPARE(waitForTask(third), 20);
        QCOMPARE(runs, 2);

        // Without a value: only the outcome is shared.
        InFlight<> load;
        int loads = 0;
        const InFlight<>::Start loadOnce = [&]() -> QCoro::Task<> {
            ++loads;
            co_await pause(5);
        };
        auto a = load.join(loadOnce);
        auto b = load.join(loadOnce);
        waitForTask(b);
        waitForTask(a);
        QCOMPARE(loads, 1);
    }
};

QTEST_GUILESS_MAIN(AsyncTest)
#include "async_test.moc"

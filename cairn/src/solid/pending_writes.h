// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/serial_queue.h"

#include <QCoroTask>

namespace cairn {

// Counts the pod writes still in flight, so that whoever must not go on while data is
// being written (closing the window, logging out) can wait for the count to reach zero.
// Headless, so that the news core tracks its writes without the shell.
class SolidPendingWrites {
public:
    static SolidPendingWrites &instance();

    int pendingCount() const { return _pendingCount; }
    // Completes at once when nothing is in flight, else when the last write ends.
    QCoro::Task<> waitUntilIdle();

    // Counts `operation` until it ends; gives its result or failure unchanged.
    template<typename T>
    static QCoro::Task<T> track(QCoro::Task<T> operation)
    {
        // Counted before the first wait: tasks start at once, and so does this one.
        instance().begin();
        Finish finish;
        // co_return of a void expression is allowed and ends a QCoro::Task<> as well.
        co_return co_await std::move(operation);
    }

private:
    struct Finish {
        Finish() = default;
        Finish(const Finish &) = delete;
        Finish &operator=(const Finish &) = delete;
        ~Finish() { instance().end(); }
    };
    void begin() { ++_pendingCount; }
    void end();

    int _pendingCount = 0;
    platform::Waiters _waiters;
};

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QObject>
#include <coroutine>
#include <deque>
#include <functional>

namespace platform {

// Coroutines parked until something wakes them. Each is resumed from the event loop,
// never inside the call that wakes it, so a long line of waiters cannot grow the stack.
// (Waiting on a queued signal instead would leave a stale wake-up behind whenever the
// signal fires twice before the first delivery.)
class Waiters {
public:
    struct Awaiter {
        Waiters &waiters;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { waiters._parked.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{*this}; }
    bool empty() const { return _parked.empty(); }
    // Wakes the longest-waiting coroutine; false when none waits.
    bool wakeOne();
    void wakeAll();

private:
    std::deque<std::coroutine_handle<>> _parked;
};

// Runs queued changes one after another, in the order they were queued: each waits for
// the one before it to end, whether that succeeded or failed. For changes to one shared
// document that must never overwrite each other's work.
class SerialQueue {
public:
    using Change = std::function<QCoro::Task<>()>;

    // Completes when `change` has run; its failure reaches only this caller.
    QCoro::Task<> run(Change change);
    bool busy() const { return _busy; }

private:
    void release();

    bool _busy = false;
    Waiters _waiters;
};

} // namespace platform

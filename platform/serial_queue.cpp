// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/serial_queue.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

namespace {

void resumeLater(std::coroutine_handle<> handle)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
}

} // namespace

bool Waiters::wakeOne()
{
    if (_parked.empty())
        return false;
    const std::coroutine_handle<> handle = _parked.front();
    _parked.pop_front();
    resumeLater(handle);
    return true;
}

void Waiters::wakeAll()
{
    while (wakeOne()) {
    }
}

void SerialQueue::release()
{
    // The queue stays busy when a waiter is woken: the turn passes straight to it.
    if (!_waiters.wakeOne())
        _busy = false;
}

QCoro::Task<> SerialQueue::run(Change change)
{
    if (_busy)
        co_await _waiters.wait();
    else
        _busy = true;
    std::exception_ptr failure;
    try {
        co_await change();
    } catch (...) {
        failure = std::current_exception();
    }
    release();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform

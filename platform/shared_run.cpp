// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shared_run.h"

namespace platform {

SharedRun::SharedRun(Pass pass, QObject *parent) : QObject(parent), _pass(std::move(pass)) {}

QCoro::Task<> SharedRun::run()
{
    if (_running) {
        // However many callers join during a pass, they all set this one flag, so together they
        // cost exactly one more pass.
        _again = true;
        co_await _joiners.wait();
        co_return;
    }
    _running = true;
    Q_EMIT started();
    std::exception_ptr failure;
    try {
        do {
            // Reset before each pass, so only requests that arrive during this pass ask for
            // another.
            _again = false;
            co_await _pass();
        } while (_again);
    } catch (...) {
        // A failing pass ends the loop; joiners are still woken and complete without an error.
        failure = std::current_exception();
    }
    _running = false;
    Q_EMIT finished();
    _joiners.wakeAll();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/shared_load.h"

namespace platform {

QCoro::Task<> SharedLoad::run()
{
    if (_running) {
        // A joiner gets the outcome of the run it joined: that run's stored failure is rethrown,
        // otherwise it completes normally.
        co_await _joiners.wait();
        if (_lastFailure)
            std::rethrow_exception(_lastFailure);
        co_return;
    }
    _running = true;
    // Cleared so joiners of this run never see the failure of an earlier one.
    _lastFailure = nullptr;
    try {
        co_await _load();
    } catch (...) {
        _lastFailure = std::current_exception();
    }
    _running = false;
    const std::exception_ptr failure = _lastFailure;
    _joiners.wakeAll();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform

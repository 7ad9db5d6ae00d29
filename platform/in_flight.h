// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/serial_queue.h"

#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace platform {

// One operation whose outcome concurrent callers share (a session restore, a token refresh,
// a key file read once per process): the first caller starts it, callers while it runs wait
// for that same run and get its value or its failure. Unlike SharedRun, a caller that joins
// asks for no further pass; the first call after the run has ended starts a new one.
template<typename T = void>
class InFlight {
public:
    using Start = std::function<QCoro::Task<T>()>;

    bool active() const { return _run != nullptr; }

    // `start` is called before the first suspension. Pass a named Start: GCC 12 destroys a
    // lambda temporary of a co_await expression twice.
    QCoro::Task<T> join(const Start &start)
    {
        const std::shared_ptr<Run> running = _run;
        if (running) {
            co_await running->joiners.wait();
            co_return running->take();
        }
        const auto run = std::make_shared<Run>();
        _run = run;
        QCoro::Task<T> task = start();
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                run->value.emplace();
            } else {
                run->value.emplace(co_await task);
            }
        } catch (...) {
            run->failure = std::current_exception();
        }
        if (_run == run)
            _run.reset();
        run->joiners.wakeAll();
        co_return run->take();
    }

private:
    struct Run {
        Waiters joiners;
        std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
        std::exception_ptr failure;
        T take() const
        {
            if (failure)
                std::rethrow_exception(failure);
            if constexpr (!std::is_void_v<T>)
                return *value;
        }
    };
    std::shared_ptr<Run> _run;
};

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QCoroSignal>
#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Fires once when a run that others joined has ended.
class RunEnded : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ended();
};

// One operation with a result that concurrent callers share (a session restore, a token
// refresh): the first caller starts it, callers while it runs wait for that same run and
// get its value or its failure. Unlike SharedRun, a caller that joins asks for no extra pass.
template<typename T>
class InFlight {
public:
    bool active() const { return _run != nullptr; }

    // `start` is called before the first suspension. Pass a named std::function: GCC 12
    // destroys a lambda temporary of a co_await expression twice.
    QCoro::Task<T> join(const std::function<QCoro::Task<T>()> &start)
    {
        const std::shared_ptr<Run> running = _run;
        if (running) {
            co_await qCoro(&running->signal, &RunEnded::ended);
            co_return running->take();
        }
        const auto run = std::make_shared<Run>();
        _run = run;
        QCoro::Task<T> task = start();
        try {
            run->value.emplace(co_await task);
        } catch (...) {
            run->failure = std::current_exception();
        }
        if (_run == run)
            _run.reset();
        Q_EMIT run->signal.ended();
        co_return run->take();
    }

private:
    struct Run {
        RunEnded signal;
        std::optional<T> value;
        std::exception_ptr failure;
        T take() const
        {
            if (failure)
                std::rethrow_exception(failure);
            return *value;
        }
    };
    std::shared_ptr<Run> _run;
};

} // namespace platform

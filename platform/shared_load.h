// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/serial_queue.h"

#include <QCoroTask>
#include <exception>
#include <functional>

namespace platform {

// One load that callers arriving while it runs join instead of starting another (a key
// file, a document read once per process). Unlike SharedRun nobody asks for a further
// pass: joiners get the outcome of the run in flight, its failure included.
class SharedLoad {
public:
    using Load = std::function<QCoro::Task<>()>;
    explicit SharedLoad(Load load) : _load(std::move(load)) {}

    QCoro::Task<> run();
    bool running() const { return _running; }

private:
    Load _load;
    Waiters _joiners;
    bool _running = false;
    std::exception_ptr _lastFailure;
};

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/serial_queue.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace platform {

// One background job that many callers may ask for at once (a refresh, a list sync, a
// session restore). The first request starts it; requests while it runs join the run in
// flight and ask for exactly one more pass, however many of them arrive.
class SharedRun : public QObject {
    Q_OBJECT
public:
    using Pass = std::function<QCoro::Task<>()>;
    explicit SharedRun(Pass pass, QObject *parent = nullptr);

    // Starts a run or joins the one in flight; completes when the run ends. A failure of a
    // pass ends the run and reaches only the caller that started it.
    QCoro::Task<> run();
    bool running() const { return _running; }

Q_SIGNALS:
    void started();
    void finished();

private:
    Pass _pass;
    bool _running = false;
    bool _again = false;
    // Woken from the event loop, not by `finished`: a run that ends again before a joiner
    // has resumed would otherwise wake it twice.
    Waiters _joiners;
};

} // namespace platform

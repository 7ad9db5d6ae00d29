#include "platform/serial_queue.h"

#include <QCoroSignal>

namespace platform {

QCoro::Task<> SerialQueue::acquire()
{
    // Tickets keep the order of arrival: every release wakes all waiters, and only the
    // one whose turn it is goes on.
    const quint64 ticket = _nextTicket++;
    while (_busy || ticket != _serving)
        co_await qCoro(this, &SerialQueue::released);
    _busy = true;
}

void SerialQueue::release()
{
    _busy = false;
    ++_serving;
    Q_EMIT released();
}

QCoro::Task<> SerialQueue::run(Change change)
{
    co_await acquire();
    try {
        co_await change();
    } catch (...) {
        release();
        throw;
    }
    release();
}

} // namespace platform

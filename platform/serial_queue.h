#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace platform {

// Runs queued changes one after another, in the order they were queued: each waits for
// the one before it to end, whether that succeeded or failed. For changes to one shared
// document that must never overwrite each other's work.
class SerialQueue : public QObject {
    Q_OBJECT
public:
    using Change = std::function<QCoro::Task<>()>;
    explicit SerialQueue(QObject *parent = nullptr) : QObject(parent) {}

    // Completes when `change` has run; its failure reaches only this caller.
    QCoro::Task<> run(Change change);
    bool busy() const { return _busy; }

Q_SIGNALS:
    void released();

private:
    QCoro::Task<> acquire();
    void release();

    bool _busy = false;
    quint64 _nextTicket = 0;
    quint64 _serving = 0;
};

} // namespace platform

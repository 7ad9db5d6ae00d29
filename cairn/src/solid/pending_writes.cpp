#include "cairn/src/solid/pending_writes.h"

#include <QCoroSignal>

namespace cairn {

SolidPendingWrites &SolidPendingWrites::instance()
{
    static auto *writes = new SolidPendingWrites();
    return *writes;
}

QCoro::Task<> SolidPendingWrites::waitUntilIdle()
{
    while (_pendingCount > 0)
        co_await qCoro(this, &SolidPendingWrites::idle);
}

void SolidPendingWrites::end()
{
    if (--_pendingCount <= 0)
        Q_EMIT idle();
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/pending_writes.h"

namespace cairn {

// Never deleted, so the reference stays valid until the process ends.
SolidPendingWrites &SolidPendingWrites::instance()
{
    static auto *writes = new SolidPendingWrites();
    return *writes;
}

// Loops because a write may begin before a woken waiter resumes; it then waits again.
QCoro::Task<> SolidPendingWrites::waitUntilIdle()
{
    while (_pendingCount > 0)
        co_await _waiters.wait();
}

void SolidPendingWrites::end()
{
    if (--_pendingCount <= 0)
        _waiters.wakeAll();
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"

#include <QString>
#include <QCoroTask>
#include <chrono>
#include <functional>
#include <optional>

namespace hallpass {

// How far the identity provider's clock is from ours, so that proofs state their issue
// time in the server's time even on a device whose clock is off. Process-wide.
class ServerClock {
public:
    // Learns the offset from the "date" header of a HEAD request to `url`. Never fails;
    // asks at most once per ten minutes after a successful answer.
    static QCoro::Task<> syncWith(const QString &url);

    // The device's UTC time plus the offset.
    static platform::Instant now();

    static std::chrono::microseconds offset();
    static std::optional<platform::Instant> lastSyncedAt();

    // The device's clock, replaceable so that tests can move it (the ten-minute rule, a
    // device that runs behind). Empty restores the real one.
    static void setDeviceClock(std::function<platform::Instant()> clock);
    // Forgets the offset and the last sync.
    static void reset();
};

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/dpop/server_clock.h"

namespace hallpass {

namespace {
// Empty unless a test sets one through setAuthClock(); while it is set, authNow() reads it instead
// of the server clock.
std::function<platform::Instant()> _clock;
}

platform::Instant authNow() { return _clock ? _clock() : ServerClock::now(); }
void setAuthClock(std::function<platform::Instant()> clock) { _clock = std::move(clock); }

// Strictly later than the expiry, so at the exact expiry instant the data still counts as valid.
bool SolidAuthData::isExpired() const { return authNow() > _expiresAt; }

QString SolidAuthData::toString() const
{
    return QStringLiteral("SolidAuthData(webId: ") + _webId + QStringLiteral(", issuer: ") + _issuer
           + QStringLiteral(", expired: ") + (isExpired() ? QStringLiteral("true") : QStringLiteral("false"))
           + QStringLiteral(")");
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"

#include <QString>
#include <optional>

namespace tidings {

// Reads Atom's ISO 8601 and RSS's RFC 822 dates (and their common variants) into a UTC
// instant; anything unreadable gives nothing.
std::optional<platform::Instant> parseFeedDate(const QString &text);

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"

#include <QByteArray>
#include <optional>

namespace hallpass {

// Reads the three date forms HTTP allows: "Sun, 06 Nov 1994 08:49:37 GMT",
// "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994". The weekday is not
// checked against the date; anything else gives nothing.
std::optional<platform::Instant> parseHttpDate(const QByteArray &text);

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"

#include <QString>

namespace tidings {

// A story's age in a few characters: "now", "5m", "3h", "2d", then "3 Mar" (this year) or
// "3 Mar 2023", in the default locale.
QString timeAgo(platform::Instant published, platform::Instant now);

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

namespace trellis::SolidSkipLogin {

// Whether this opening of the login screen skips straight to the app: only the first
// opening in the process does, and only when skipping is configured; the person's stored
// choice ("trellis.skipLogin") overrides the default.
bool atStartup(bool skipLoginByDefault);
// The preferences dialog's switch: remembered for this run, stored when it differs from
// the default.
void setSkipping(bool skip);
bool skipping();
// The default the app gave the login screen, once that screen has opened; none before, and
// none when the app never skips it (then there is no choice to offer).
std::optional<bool> defaultChoice();
// As a new run of the app would start.
void resetForTest();

} // namespace trellis::SolidSkipLogin

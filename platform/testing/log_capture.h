// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace platform::testing {

// Keeps every log line the process writes, whatever its category or level, as "category
// message", for tests that look for secrets in the log. The lines still reach the handler that
// was there before (debug lines only when `forwardDebug`, to keep a verbose run readable).
class LogCapture {
public:
    static void install(bool forwardDebug = true);
    static void uninstall();
    static const QStringList &lines();
};

} // namespace platform::testing

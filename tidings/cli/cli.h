// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace tidings {

// Runs one command of the command line (arguments without the program name) on the
// current QCoreApplication and gives the exit code: 0 done, 1 failed, 2 wrong call.
int runCli(const QStringList &arguments);

QString usageText();

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_UTILS_H_
#define RUNNER_UTILS_H_

#include <string>
#include <vector>

// Gives the program a console only when someone is there to read it: the console of the
// program that started it, or a new one under a debugger.
void AttachOrCreateConsole();

// UTF-8 form of a UTF-16 text; empty when the text is absent or not valid UTF-16.
std::string ToUtf8(const wchar_t* text);

// The command-line arguments after the program path, as UTF-8.
std::vector<std::string> CommandLineArguments();

#endif  // RUNNER_UTILS_H_

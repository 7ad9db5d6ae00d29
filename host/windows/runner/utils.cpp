// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utils.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

#include "tidings_engine.h"

namespace {

// Longest text Windows passes on a command line, in UTF-16 units.
constexpr size_t kMaxTextUnits = 32767;

void ReopenStandardStreams() {
  FILE* unused;
  if (::_wfreopen_s(&unused, L"CONOUT$", L"w", stdout) != 0) {
    ::_dup2(::_fileno(stdout), 1);
  }
  if (::_wfreopen_s(&unused, L"CONOUT$", L"w", stderr) != 0) {
    ::_dup2(::_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  TidingsResyncOutputStreams();
}

}  // namespace

void AttachOrCreateConsole() {
  // Started from Explorer there is no parent console and no debugger: no console at all.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
    if (::AllocConsole()) ReopenStandardStreams();
  }
}

std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int units = static_cast<int>(::wcsnlen(text, kMaxTextUnits));
  // WC_ERR_INVALID_CHARS turns an unpaired surrogate into a failure instead of a silent U+FFFD.
  const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                         nullptr, nullptr);
  if (size <= 0) return {};
  std::string result(static_cast<size_t>(size), '\0');
  if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, result.data(), size,
                            nullptr, nullptr) == 0) {
    return {};
  }
  return result;
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> result;
  // The first one is the program's own path, which the application has no use for.
  for (int i = 1; i < count; ++i) result.push_back(ToUtf8(arguments[i]));
  ::LocalFree(arguments);
  return result;
}

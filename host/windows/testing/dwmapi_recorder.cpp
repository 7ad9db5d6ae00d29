// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test-only stand-in for dwmapi.dll. Wine's own accepts the title-bar attributes without a
// trace, so the tests load this one instead (WINEDLLOVERRIDES=dwmapi=n) to see what the
// program asked the desktop window manager for. It writes to the stand-in engine's log.
#include <windows.h>

#include <cstdio>
#include <string>

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
  wchar_t path[1024];
  const DWORD length = ::GetEnvironmentVariableW(L"TIDINGS_ENGINE_LOG", path, 1024);
  if (length == 0 || length >= 1024) return S_OK;
  unsigned long number = 0;
  if (value && size == sizeof(DWORD)) number = *static_cast<const DWORD*>(value);
  if (FILE* file = ::_wfopen(path, L"ab")) {
    std::fprintf(file, "dwm-attribute\t%lu\t%lu\n", static_cast<unsigned long>(attribute), number);
    std::fclose(file);
  }
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DwmGetWindowAttribute(HWND, DWORD, PVOID, DWORD) {
  return E_NOTIMPL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
  if (enabled) *enabled = FALSE;
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DwmFlush() { return S_OK; }

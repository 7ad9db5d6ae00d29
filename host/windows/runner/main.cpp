// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

#include "engine_project.h"
#include "host_window.h"
#include "utils.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  AttachOrCreateConsole();

  // Plug-ins that reach the shell (the browser, the printer) need an apartment-threaded COM.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project(L"data");
  project.set_entrypoint_arguments(CommandLineArguments());

  HostWindow window(project);
  if (!window.Open(L"tidings", {10, 10}, {1280, 720})) return EXIT_FAILURE;
  window.SetQuitWhenClosed(true);

  MSG message;
  // GetMessage gives -1 on a bad call: ending then beats spinning on the same error.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return EXIT_SUCCESS;
}

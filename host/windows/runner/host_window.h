// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_HOST_WINDOW_H_
#define RUNNER_HOST_WINDOW_H_

#include "engine_project.h"
#include "tidings_engine.h"
#include "win32_window.h"

// The program's main window: it starts the engine with the application, fills its client
// area with the engine's view and shows itself once the engine has drawn the first frame.
class HostWindow : public Win32Window {
 public:
  explicit HostWindow(const EngineProject& project);
  ~HostWindow() override;

 protected:
  bool OnOpened() override;
  void OnClosing() override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void DestroyEngine();

  EngineProject project_;
  // Owned by the view controller once that exists.
  TidingsEngineRef engine_ = nullptr;
  TidingsViewControllerRef view_controller_ = nullptr;
};

#endif  // RUNNER_HOST_WINDOW_H_

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host_window.h"

#include <vector>

#include "plugin_registrant.h"

HostWindow::HostWindow(const EngineProject& project) : project_(project) {}

HostWindow::~HostWindow() {
  // The base destructor can no longer reach OnClosing of this class.
  DestroyEngine();
}

bool HostWindow::OnOpened() {
  if (!Win32Window::OnOpened()) return false;

  std::vector<const char*> arguments;
  for (const auto& argument : project_.entrypoint_arguments())
    arguments.push_back(argument.c_str());
  TidingsEngineProperties properties{};
  properties.assets_path = project_.assets_path().c_str();
  properties.icu_data_path = project_.icu_data_path().c_str();
  properties.app_library_path = project_.app_library_path().c_str();
  properties.entrypoint = project_.entrypoint().empty() ? nullptr : project_.entrypoint().c_str();
  properties.entrypoint_argc = static_cast<int>(arguments.size());
  properties.entrypoint_argv = arguments.empty() ? nullptr : arguments.data();

  engine_ = TidingsEngineCreate(&properties);
  if (!engine_) return false;
  const RECT frame = ClientBounds();
  view_controller_ =
      TidingsViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, engine_);
  if (!view_controller_) {
    TidingsEngineDestroy(engine_);
    engine_ = nullptr;
    return false;
  }
  TidingsViewRef view = TidingsViewControllerGetView(view_controller_);
  HWND content = view ? TidingsViewGetWindow(view) : nullptr;
  if (!content) {
    DestroyEngine();
    return false;
  }

  RegisterPlugins(engine_);
  EmbedContent(content);

  // Shown only with a drawn frame inside, so the user never sees an empty window flash.
  TidingsEngineSetNextFrameCallback(
      engine_, [](void* self) { static_cast<HostWindow*>(self)->Reveal(); }, this);
  // The view may have drawn before it had its size; without a new frame the callback waits.
  TidingsViewControllerForceRedraw(view_controller_);
  return true;
}

void HostWindow::OnClosing() {
  DestroyEngine();
  Win32Window::OnClosing();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (view_controller_) {
    LRESULT result = 0;
    if (TidingsViewControllerHandleTopLevelWindowProc(view_controller_, window, message, wparam,
                                                      lparam, &result)) {
      return result;
    }
  }
  if (message == WM_FONTCHANGE && engine_) TidingsEngineReloadSystemFonts(engine_);
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void HostWindow::DestroyEngine() {
  if (view_controller_) {
    TidingsViewControllerDestroy(view_controller_);
  } else if (engine_) {
    TidingsEngineDestroy(engine_);
  }
  view_controller_ = nullptr;
  engine_ = nullptr;
}

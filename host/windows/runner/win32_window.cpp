// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32_window.h"

#include <dwmapi.h>

#include "resource.h"
#include "tidings_engine.h"

namespace {

// The test probe finds the window with FindWindowW by this class name, so the two strings must
// stay the same.
constexpr wchar_t kWindowClassName[] = L"TIDINGS_RUNNER_WINDOW";

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kUseImmersiveDarkMode = 20;

// Per-user theme settings. ApplyTitleBarTheme reads the AppsUseLightTheme DWORD from here, and a
// value of 0 gives the dark title bar.
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";

// Windows alive in the process: the last one to go takes the window class with it.
int g_live_windows = 0;

// Truncates toward zero: at 125 % an origin of 10 becomes 12 and a width of 1280 becomes 1600.
int Scale(int value, double scale) { return static_cast<int>(value * scale); }

// Lets the title bar and borders follow the monitor's DPI; systems before it have no such call.
void ScaleNonClientAreaWithDpi(HWND window) {
  // The function is looked up at run time, not linked, so the program still starts on systems that
  // lack EnableNonClientDpiScaling.
  HMODULE user32 = ::LoadLibraryW(L"User32.dll");
  if (!user32) return;
  using Function = BOOL(WINAPI*)(HWND);
  auto function = reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (function) function(window);
  ::FreeLibrary(user32);
}

}  // namespace

class WindowClassRegistrar {
 public:
  // Allocated once and never deleted, so the registrar stays usable even during static
  // destruction.
  static WindowClassRegistrar& Instance() {
    static WindowClassRegistrar* instance = new WindowClassRegistrar;
    return *instance;
  }

  const wchar_t* Name() {
    // Registers the class on first use, and again after Unregister, so a window opened after the
    // last one closed still finds its class.
    if (!registered_) {
      WNDCLASSW window_class{};
      window_class.style = CS_HREDRAW | CS_VREDRAW;
      window_class.lpfnWndProc = Win32Window::WindowProcedure;
      window_class.hInstance = ::GetModuleHandleW(nullptr);
      window_class.hIcon = ::LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
      window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
      // With no background brush, default erasing paints nothing; EmbedContent stretches the
      // content over the whole client area.
      window_class.hbrBackground = nullptr;
      window_class.lpszMenuName = nullptr;
      window_class.lpszClassName = kWindowClassName;
      ::RegisterClassW(&window_class);
      registered_ = true;
    }
    return kWindowClassName;
  }

  void Unregister() {
    ::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr));
    registered_ = false;
  }

 private:
  bool registered_ = false;
};

void ApplyTitleBarTheme(HWND window) {
  DWORD light = 1;
  DWORD size = sizeof(light);
  if (::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme, RRF_RT_REG_DWORD,
                     nullptr, &light, &size) != ERROR_SUCCESS) {
    return;
  }
  const BOOL dark = light == 0;
  ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

Win32Window::Win32Window() { ++g_live_windows; }

// The count drops before Close, so for the last window Close sees zero and unregisters the class;
// counting from construction keeps a window that was never opened from losing it.
Win32Window::~Win32Window() {
  --g_live_windows;
  Close();
}

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size) {
  // Opening again first destroys any window this object already owns.
  Close();
  const wchar_t* window_class = WindowClassRegistrar::Instance().Name();

  const POINT target{origin.x, origin.y};
  HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
  // 96 DPI is 100 %. A monitor at 144 DPI gives 1.5, so the 1280 by 720 window in main becomes
  // 1920 by 1080.
  const double scale = TidingsGetDpiForMonitor(monitor) / 96.0;

  // Passing this as the creation parameter lets WindowProcedure bind the handle to this object
  // during WM_NCCREATE, before CreateWindowExW returns.
  HWND window =
      ::CreateWindowExW(0, window_class, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                        Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale),
                        nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (!window) return false;
  ApplyTitleBarTheme(window);
  return OnOpened();
}

void Win32Window::Close() {
  OnClosing();
  // The field is cleared before DestroyWindow, because DestroyWindow sends WM_DESTROY and its
  // handler calls Close again. That nested call then finds no handle to destroy.
  if (window_handle_) {
    HWND window = window_handle_;
    window_handle_ = nullptr;
    ::DestroyWindow(window);
  }
  if (g_live_windows == 0) WindowClassRegistrar::Instance().Unregister();
}

void Win32Window::Reveal() { ::ShowWindow(window_handle_, SW_SHOWNORMAL); }

void Win32Window::EmbedContent(HWND content) {
  child_content_ = content;
  // A view made as another window's child still carries its first parent's styles.
  const LONG_PTR style = ::GetWindowLongPtrW(content, GWL_STYLE);
  ::SetWindowLongPtrW(content, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
  ::SetParent(content, window_handle_);
  const RECT bounds = ClientBounds();
  ::MoveWindow(content, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
  ::SetFocus(content);
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) { quit_when_closed_ = quit_when_closed; }

RECT Win32Window::ClientBounds() const {
  RECT bounds{};
  ::GetClientRect(window_handle_, &bounds);
  return bounds;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The system is already destroying the window, so the handle is dropped before Close to keep
    // Close from calling DestroyWindow on it. Posting WM_QUIT ends the message loop in main.
    case WM_DESTROY:
      window_handle_ = nullptr;
      Close();
      if (quit_when_closed_) ::PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // lparam points to the rectangle Windows suggests for the new DPI. Adopting it keeps the
      // window's logical size when it moves to a monitor with a different scale.
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // Keeps the content covering the whole client area after each resize.
      if (child_content_) {
        const RECT bounds = ClientBounds();
        ::MoveWindow(child_content_, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      // Gives keyboard focus back to the content whenever the frame's activation changes.
      if (child_content_) ::SetFocus(child_content_);
      return 0;
    // Re-reading the theme here lets the title bar follow a switch between light and dark without
    // a restart.
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(window);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::OnOpened() { return true; }

void Win32Window::OnClosing() {}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  // The object pointer from CreateWindowExW is stored in GWLP_USERDATA so later messages reach
  // HandleMessage. WM_NCCREATE still goes to DefWindowProcW, so creation goes on, and messages
  // before it find no object.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* that = static_cast<Win32Window*>(create->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
    ScaleNonClientAreaWithDpi(window);
    that->window_handle_ = window;
  } else if (Win32Window* that = FromHandle(window)) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

Win32Window* Win32Window::FromHandle(HWND window) {
  return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

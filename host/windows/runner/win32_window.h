// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_WIN32_WINDOW_H_
#define RUNNER_WIN32_WINDOW_H_

#include <windows.h>

#include <string>

// Sets the title bar dark when the user chose the dark app theme in Windows; leaves it to the
// system when the setting cannot be read.
void ApplyTitleBarTheme(HWND window);

// A top-level window that scales with the DPI of its monitor and hosts one child window, the
// content, across its whole client area. Subclasses react to opening, closing and messages.
class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, with origin and size in logical pixels: at 150 % they are
  // multiplied by 1.5. False when the window could not be made or OnOpened refused.
  bool Open(const std::wstring& title, const Point& origin, const Size& size);
  void Close();
  void Reveal();
  void EmbedContent(HWND content);
  void SetQuitWhenClosed(bool quit_when_closed);
  RECT ClientBounds() const;
  HWND window_handle() const { return window_handle_; }

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool OnOpened();
  virtual void OnClosing();

 private:
  friend class WindowClassRegistrar;

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static Win32Window* FromHandle(HWND window);

  HWND window_handle_ = nullptr;
  HWND child_content_ = nullptr;
  bool quit_when_closed_ = false;
};

#endif  // RUNNER_WIN32_WINDOW_H_

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small engine behind the real engine's interface, so that the Windows program can be built
// and run without the real one. It does what the runner relies on: its view is a real child
// window that shows frames rendered on a thread of its own, the next-frame callback arrives on
// the thread that made the view, and plug-ins attach through registrars. Everything the runner
// asks of it is written, one line per event, to the file named by TIDINGS_ENGINE_LOG, so the
// tests can check what the program did from the outside.
#define TIDINGS_ENGINE_IMPLEMENTATION
#include "tidings_engine.h"

#include <shellscalingapi.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Posted from the render thread to the view window, with a rendered HBITMAP in lParam. Whoever
// receives or removes the message owns that bitmap and must show it or delete it.
constexpr UINT kFrameReady = WM_APP + 1;
constexpr wchar_t kViewClass[] = L"TidingsStandInView";
constexpr wchar_t kParkingClass[] = L"TidingsStandInParking";

// Set by DllMain on process attach. RegisterClasses and CreateWindowExW use it, so the window
// classes belong to this library rather than to the program.
HINSTANCE g_module = nullptr;
// Serialises Log, which is called both from the thread that owns the view and from the host's
// message handling.
std::mutex g_log_mutex;

// Measures first, then converts with the same arguments. A failed measure (size 0) yields an empty
// string instead of a partly filled one.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? size : 0, '\0');
  if (size > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          size, nullptr, nullptr);
  }
  return result;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(size > 0 ? size : 0, L'\0');
  if (size > 0) {
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          size);
  }
  return result;
}

// GetEnvironmentVariableW returns 0 when the variable is unset or empty. It returns the required
// size when 1024 characters are too few. Both cases count as unset, so an over-long value is
// ignored as a whole.
std::wstring Environment(const wchar_t* name) {
  wchar_t buffer[1024];
  const DWORD length = ::GetEnvironmentVariableW(name, buffer, 1024);
  if (length == 0 || length >= 1024) return {};
  return std::wstring(buffer, length);
}

// The path is read once, on the first call, so later changes to TIDINGS_ENGINE_LOG have no effect.
// Each line opens, appends and closes the file, so every line is on disk before Log returns.
void Log(const std::string& line) {
  static const std::wstring path = Environment(L"TIDINGS_ENGINE_LOG");
  if (path.empty()) return;
  std::lock_guard lock(g_log_mutex);
  if (FILE* file = ::_wfopen(path.c_str(), L"ab")) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

// Compares the whole variable with the step name. For example, TIDINGS_ENGINE_FAIL=view makes only
// TidingsViewControllerCreate fail, and TIDINGS_ENGINE_FAIL=engine makes only TidingsEngineCreate
// fail.
bool AskedToFail(const wchar_t* step) { return Environment(L"TIDINGS_ENGINE_FAIL") == step; }

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  const auto slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

// A drive letter ("C:\data") or a leading slash or backslash counts as absolute and is kept.
// Anything else is joined to the executable's folder, for example "data\assets" becomes
// "<folder>\data\assets". The working directory never takes part. A null path gives an empty
// string, which then fails the attribute checks.
std::wstring Resolve(const wchar_t* path) {
  if (!path) return {};
  std::wstring value(path);
  const bool absolute = (value.size() > 1 && value[1] == L':') ||
                        (!value.empty() && (value[0] == L'\\' || value[0] == L'/'));
  return absolute ? value : ProgramFolder() + L"\\" + value;
}

// Only these six messages are named. For any other, nullptr is returned and the top-level handler
// logs nothing.
const char* MessageName(UINT message) {
  switch (message) {
    case WM_SHOWWINDOW:
      return "WM_SHOWWINDOW";
    case WM_FONTCHANGE:
      return "WM_FONTCHANGE";
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      return "WM_DWMCOLORIZATIONCOLORCHANGED";
    case WM_DPICHANGED:
      return "WM_DPICHANGED";
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_DESTROY:
      return "WM_DESTROY";
    default:
      return nullptr;
  }
}

}  // namespace

// One per TidingsEngineGetRegistrar call, owned by the engine. channels grows with each
// TidingsRegistrarSetMessageHandler, and Caption lists a plug-in as attached only once it has at
// least one channel.
struct TidingsRegistrar {
  TidingsEngine* engine;
  std::string name;
  std::vector<std::string> channels;
};

struct TidingsView {
  HWND window = nullptr;
};

// arguments are copies of the entry-point arguments, so the caller's strings need not outlive
// TidingsEngineCreate. next_frame is null whenever no callback is pending.
struct TidingsEngine {
  std::vector<std::string> arguments;
  std::vector<std::unique_ptr<TidingsRegistrar>> registrars;
  TidingsFrameCallback next_frame = nullptr;
  void* next_frame_data = nullptr;
};

// The fields above the mutex are touched only on the thread that created the view. shown is the
// bitmap currently painted and is owned here. ui_thread is recorded so the frame callback can
// report which thread it ran on.
struct TidingsViewController {
  TidingsEngine* engine = nullptr;
  TidingsView view;
  HWND parking = nullptr;
  DWORD ui_thread = 0;
  HBITMAP shown = nullptr;
  int frames = 0;

  // Shared with the render thread.
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  // Set by RequestFrame and cleared by the render thread when it takes size and caption. Several
  // requests made before the thread wakes collapse into one frame with the latest values.
  bool wanted = false;
  SIZE size{};
  std::wstring caption;
  std::thread renderer;
};

namespace {

// The rectangle reaches x = 100000, so a single line is never cut at the bitmap's width. y is
// advanced by height, letting successive calls stack lines.
void DrawLine(HDC dc, HFONT font, COLORREF colour, int x, int& y, int height,
              const std::wstring& text) {
  ::SelectObject(dc, font);
  ::SetTextColor(dc, colour);
  RECT line{x, y, 100000, y + height};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  y += height;
}

// The negative biHeight makes a top-down DIB, so row 0 is the top of the view. The caller owns the
// returned bitmap. The result is nullptr if the section cannot be created, for example with a zero
// size.
HBITMAP Render(SIZE size, const std::wstring& caption, double scale) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  // Converts logical units at 96 dpi to pixels, truncating. At 144 dpi the scale is 1.5, so px(64)
  // is 96. At 120 dpi px(15) is 18.75, which becomes 18.
  const auto px = [scale](int logical) { return static_cast<int>(logical * scale); };

  RECT all{0, 0, size.cx, size.cy};
  HBRUSH background = ::CreateSolidBrush(RGB(0xff, 0xf8, 0xf6));
  ::FillRect(dc, &all, background);
  ::DeleteObject(background);
  RECT bar{0, 0, size.cx, px(64)};
  HBRUSH accent = ::CreateSolidBrush(RGB(0xb2, 0x3a, 0x2e));
  ::FillRect(dc, &bar, accent);

  // A negative height asks GDI for that character height rather than cell height.
  HFONT title = ::CreateFontW(-px(24), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                              CLEARTYPE_QUALITY, 0, L"Tahoma");
  HFONT body = ::CreateFontW(-px(15), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                             CLEARTYPE_QUALITY, 0, L"Tahoma");
  HFONT heading = ::CreateFontW(-px(17), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                CLEARTYPE_QUALITY, 0, L"Tahoma");
  ::SetBkMode(dc, TRANSPARENT);
  int y = px(18);
  DrawLine(dc, title, RGB(0xff, 0xff, 0xff), px(24), y, px(32), L"Tidings");

  // Placeholder rows where the engine would draw the stories.
  HBRUSH row = ::CreateSolidBrush(RGB(0xf5, 0xdd, 0xd9));
  HBRUSH picture = ::CreateSolidBrush(RGB(0xf2, 0xb8, 0xae));
  for (int i = 0; i < 3; ++i) {
    // Rows start at 88, 172 and 256 logical units and are 72 high, so the last ends at 328. The
    // text below starts at 360.
    const int top = px(88 + i * 84);
    RECT card{px(24), top, size.cx - px(24), top + px(72)};
    ::FillRect(dc, &card, row);
    RECT thumb{px(36), top + px(12), px(36 + 64), top + px(60)};
    ::FillRect(dc, &thumb, picture);
    RECT line1{px(116), top + px(16), size.cx / 2, top + px(28)};
    ::FillRect(dc, &line1, accent);
    RECT line2{px(116), top + px(40), size.cx / 3, top + px(50)};
    ::FillRect(dc, &line2, picture);
  }
  ::DeleteObject(row);
  ::DeleteObject(picture);
  ::DeleteObject(accent);

  y = px(360);
  DrawLine(dc, heading, RGB(0x73, 0x34, 0x2c), px(24), y, px(28),
           L"Stand-in engine: the application's screens are drawn here by the real engine.");
  size_t start = 0;
  // Splits the caption at each newline. The <= test still draws an empty final line after a
  // trailing newline. An empty caption draws one empty line.
  while (start <= caption.size()) {
    const size_t end = caption.find(L'\n', start);
    // For the last piece npos means "to the end". Otherwise end - start is the piece's length, for
    // example 5 for "Hello" in "Hello\nWorld".
    const std::wstring line = caption.substr(start, end == std::wstring::npos ? end : end - start);
    DrawLine(dc, body, RGB(0x3b, 0x2a, 0x28), px(24), y, px(22), line);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  ::DeleteObject(title);
  ::DeleteObject(body);
  ::DeleteObject(heading);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return bitmap;
}

// Runs until stopping is set. Each pass renders one frame from a snapshot taken under the lock, so
// rendering itself holds no lock and RequestFrame never waits for a frame to finish.
void RenderLoop(TidingsViewController* controller) {
  for (;;) {
    SIZE size;
    std::wstring caption;
    {
      std::unique_lock lock(controller->mutex);
      controller->wake.wait(lock,
                            [controller] { return controller->stopping || controller->wanted; });
      // Stopping wins over a pending request, so after TidingsViewControllerDestroy sets it no
      // further frame is rendered.
      if (controller->stopping) return;
      controller->wanted = false;
      size = controller->size;
      caption = controller->caption;
    }
    const UINT dpi = ::GetDpiForWindow(controller->view.window);
    // GetDpiForWindow returns 0 for an invalid window, and 96 is used then.
    HBITMAP frame = Render(size, caption, (dpi ? dpi : 96) / 96.0);
    // If posting fails the message never arrives, so the bitmap is deleted here.
    if (frame &&
        !::PostMessageW(controller->view.window, kFrameReady, 0, reinterpret_cast<LPARAM>(frame))) {
      ::DeleteObject(frame);
    }
  }
}

// Reads the engine's registrars and arguments, which only the view's thread changes. It is
// therefore built there, and the render thread receives a finished string.
std::wstring Caption(TidingsViewController* controller) {
  std::wstring plugins;
  for (const auto& registrar : controller->engine->registrars) {
    if (registrar->channels.empty()) continue;
    if (!plugins.empty()) plugins += L", ";
    plugins += Wide(registrar->name);
  }
  std::wstring arguments;
  for (const auto& argument : controller->engine->arguments) {
    if (!arguments.empty()) arguments += L" ";
    arguments += L"\u201c" + Wide(argument) + L"\u201d";
  }
  RECT client{};
  ::GetClientRect(controller->view.window, &client);
  const UINT dpi = ::GetDpiForWindow(controller->view.window);
  return L"Plug-ins attached: " + (plugins.empty() ? L"none" : plugins) + L"\n" + L"Arguments: " +
         (arguments.empty() ? L"none" : arguments) + L"\n" + L"View: " +
         std::to_wstring(client.right) + L" \u00d7 " + std::to_wstring(client.bottom) +
         L" pixels at " + std::to_wstring(dpi) + L" dpi";
}

// The size is clamped to at least 1 × 1, so a minimised or not yet sized view still yields a valid
// bitmap.
void RequestFrame(TidingsViewController* controller) {
  RECT client{};
  ::GetClientRect(controller->view.window, &client);
  const std::wstring caption = Caption(controller);
  {
    std::lock_guard lock(controller->mutex);
    controller->size = {client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1};
    controller->caption = caption;
    controller->wanted = true;
  }
  controller->wake.notify_one();
}

// Runs on the view's thread. It replaces and frees the previous bitmap, then repaints.
void FrameShown(TidingsViewController* controller, HBITMAP frame) {
  if (controller->shown) ::DeleteObject(controller->shown);
  controller->shown = frame;
  ++controller->frames;
  ::InvalidateRect(controller->view.window, nullptr, FALSE);
  TidingsEngine* engine = controller->engine;
  if (!engine->next_frame) return;
  const TidingsFrameCallback callback = engine->next_frame;
  void* data = engine->next_frame_data;
  // Cleared before the call, so the callback fires once. If it sets a new callback, that one waits
  // for the next frame.
  engine->next_frame = nullptr;
  HWND top = ::GetAncestor(controller->view.window, GA_ROOT);
  // Visibility is logged before and after the callback so the log shows whether the callback
  // revealed the top-level window.
  Log("frame-callback-begin\tframe=" + std::to_string(controller->frames) +
      "\tvisible=" + std::to_string(::IsWindowVisible(top) ? 1 : 0) +
      "\tui-thread=" + std::to_string(::GetCurrentThreadId() == controller->ui_thread ? 1 : 0));
  callback(data);
  RECT rect{};
  ::GetWindowRect(top, &rect);
  RECT client{};
  ::GetClientRect(controller->view.window, &client);
  Log("frame-callback-end\tvisible=" + std::to_string(::IsWindowVisible(top) ? 1 : 0));
  Log("top-level-rect\t" + std::to_string(rect.left) + "\t" + std::to_string(rect.top) + "\t" +
      std::to_string(rect.right) + "\t" + std::to_string(rect.bottom));
  Log("view-size\t" + std::to_string(client.right) + "\t" + std::to_string(client.bottom) +
      "\tchild=" + std::to_string(::GetParent(controller->view.window) == top ? 1 : 0) +
      "\tfocus=" + std::to_string(::GetFocus() == controller->view.window ? 1 : 0));
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* controller =
      reinterpret_cast<TidingsViewController*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    // lpCreateParams carries the controller passed to CreateWindowExW. Messages sent before
    // WM_NCCREATE see a null controller.
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case kFrameReady:
      // The controller is null after TidingsViewControllerDestroy has cleared GWLP_USERDATA. A
      // late frame is then deleted instead of shown.
      if (controller) {
        FrameShown(controller, reinterpret_cast<HBITMAP>(lparam));
      } else {
        ::DeleteObject(reinterpret_cast<HBITMAP>(lparam));
      }
      return 0;
    case WM_SIZE:
      // During CreateWindowExW the render thread is not yet started, so the first WM_SIZE is
      // skipped. TidingsViewControllerCreate requests that frame itself.
      if (controller && controller->renderer.joinable()) RequestFrame(controller);
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased keeps it from being cleared before each paint, so the
      // previous frame stays visible until the blit.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      // The bitmap is copied at its own size. Until a frame of the new size arrives after a
      // resize, any area beyond it stays unpainted.
      if (controller && controller->shown) {
        HDC source = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(source, controller->shown);
        BITMAP info{};
        ::GetObjectW(controller->shown, sizeof(info), &info);
        ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
      }
      ::EndPaint(window, &paint);
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterClasses() {
  // Registration is attempted again on a later call if it failed before.
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW view{};
  view.cbSize = sizeof(view);
  view.lpfnWndProc = ViewProcedure;
  view.hInstance = g_module;
  view.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  view.lpszClassName = kViewClass;
  WNDCLASSEXW parking{};
  parking.cbSize = sizeof(parking);
  parking.lpfnWndProc = ::DefWindowProcW;
  parking.hInstance = g_module;
  parking.lpszClassName = kParkingClass;
  registered = ::RegisterClassExW(&view) && ::RegisterClassExW(&parking);
  return registered;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

// The console line is logged first, so it appears even when creation fails.
TidingsEngineRef TidingsEngineCreate(const TidingsEngineProperties* properties) {
  Log("console\t" + std::to_string(::GetConsoleWindow() ? 1 : 0));
  if (!properties || AskedToFail(L"engine")) {
    Log("engine-create-failed\tasked to fail");
    return nullptr;
  }
  const std::wstring assets = Resolve(properties->assets_path);
  const std::wstring icu = Resolve(properties->icu_data_path);
  const std::wstring app = Resolve(properties->app_library_path);
  const DWORD assets_kind = ::GetFileAttributesW(assets.c_str());
  // The assets path must be an existing folder, while the ICU data and the app library must be
  // existing files. The first missing one is logged and ends creation with nullptr.
  if (assets_kind == INVALID_FILE_ATTRIBUTES || !(assets_kind & FILE_ATTRIBUTE_DIRECTORY)) {
    Log("engine-create-failed\tno assets folder " + Utf8(assets));
    return nullptr;
  }
  for (const std::wstring* file : {&icu, &app}) {
    const DWORD kind = ::GetFileAttributesW(file->c_str());
    if (kind == INVALID_FILE_ATTRIBUTES || (kind & FILE_ATTRIBUTE_DIRECTORY)) {
      Log("engine-create-failed\tno file " + Utf8(*file));
      return nullptr;
    }
  }
  auto* engine = new TidingsEngine;
  for (int i = 0; i < properties->entrypoint_argc; ++i) {
    // A null argv entry becomes an empty argument, so argc entries are always kept.
    engine->arguments.emplace_back(properties->entrypoint_argv[i] ? properties->entrypoint_argv[i]
                                                                  : "");
  }
  Log("engine-created");
  Log("assets\t" + Utf8(assets));
  Log("icu-data\t" + Utf8(icu));
  Log("app-library\t" + Utf8(app));
  Log(std::string("entrypoint\t") + (properties->entrypoint ? properties->entrypoint : ""));
  Log("argc\t" + std::to_string(engine->arguments.size()));
  for (const auto& argument : engine->arguments) Log("arg\t" + argument);
  return engine;
}

bool TidingsEngineDestroy(TidingsEngineRef engine) {
  if (!engine) return false;
  delete engine;
  Log("engine-destroyed");
  return true;
}

// Every call appends a new registrar, even for a name already given. All of them are freed with
// the engine.
TidingsRegistrarRef TidingsEngineGetRegistrar(TidingsEngineRef engine, const char* plugin_name) {
  if (!engine || !plugin_name) return nullptr;
  Log(std::string("registrar\t") + plugin_name);
  engine->registrars.push_back(
      std::unique_ptr<TidingsRegistrar>(new TidingsRegistrar{engine, plugin_name, {}}));
  return engine->registrars.back().get();
}

void TidingsEngineSetNextFrameCallback(TidingsEngineRef engine, TidingsFrameCallback callback,
                                       void* user_data) {
  if (!engine) return;
  Log("next-frame-callback-set");
  // Replaces any callback set earlier that has not fired yet.
  engine->next_frame = callback;
  engine->next_frame_data = user_data;
}

void TidingsEngineReloadSystemFonts(TidingsEngineRef engine) {
  if (engine) Log("reload-system-fonts");
}

TidingsViewControllerRef TidingsViewControllerCreate(int width, int height,
                                                     TidingsEngineRef engine) {
  // On any failure the engine is left untouched and stays the caller's.
  if (!engine || AskedToFail(L"view") || !RegisterClasses()) {
    Log("view-create-failed");
    return nullptr;
  }
  auto* controller = new TidingsViewController;
  controller->engine = engine;
  controller->ui_thread = ::GetCurrentThreadId();
  // The view lives under a hidden window of ours until the host makes it its own child.
  controller->parking = ::CreateWindowExW(0, kParkingClass, L"", WS_OVERLAPPED, 0, 0, width, height,
                                          nullptr, nullptr, g_module, nullptr);
  controller->view.window =
      ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width,
                        height, controller->parking, nullptr, g_module, controller);
  if (!controller->parking || !controller->view.window) {
    if (controller->parking) ::DestroyWindow(controller->parking);
    delete controller;
    Log("view-create-failed");
    return nullptr;
  }
  // The thread starts only after the view exists, because RenderLoop reads view.window.
  controller->renderer = std::thread(RenderLoop, controller);
  Log("view-created\t" + std::to_string(width) + "\t" + std::to_string(height));
  RequestFrame(controller);
  return controller;
}

void TidingsViewControllerDestroy(TidingsViewControllerRef controller) {
  if (!controller) return;
  {
    std::lock_guard lock(controller->mutex);
    controller->stopping = true;
  }
  // The thread is stopped and joined before the queue is drained, so no frame can be posted after
  // the drain.
  controller->wake.notify_one();
  controller->renderer.join();
  // Frames still on their way would otherwise leak with the window.
  MSG message;
  while (::PeekMessageW(&message, controller->view.window, kFrameReady, kFrameReady, PM_REMOVE)) {
    ::DeleteObject(reinterpret_cast<HBITMAP>(message.lParam));
  }
  ::SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, 0);
  ::DestroyWindow(controller->view.window);
  ::DestroyWindow(controller->parking);
  if (controller->shown) ::DeleteObject(controller->shown);
  Log("view-destroyed\tframes=" + std::to_string(controller->frames));
  // The controller owns its engine, so the engine is destroyed here, after the view.
  TidingsEngineDestroy(controller->engine);
  delete controller;
}

TidingsViewRef TidingsViewControllerGetView(TidingsViewControllerRef controller) {
  return controller ? &controller->view : nullptr;
}

void TidingsViewControllerForceRedraw(TidingsViewControllerRef controller) {
  if (!controller) return;
  Log("force-redraw");
  RequestFrame(controller);
}

bool TidingsViewControllerHandleTopLevelWindowProc(TidingsViewControllerRef controller, HWND,
                                                   UINT message, WPARAM wparam, LPARAM,
                                                   LRESULT* result) {
  if (!controller) return false;
  if (const char* name = MessageName(message)) {
    Log(std::string("top-level\t") + name + "\t" + std::to_string(wparam));
  }
  // Always answers false, so the host window goes on with its own handling of every message. It
  // only logs the six messages MessageName knows.
  if (result) *result = 0;
  return false;
}

HWND TidingsViewGetWindow(TidingsViewRef view) { return view ? view->window : nullptr; }

UINT TidingsGetDpiForMonitor(HMONITOR monitor) {
  UINT x = 96, y = 96;
  // Falls back to 96 if the monitor's effective DPI cannot be read.
  if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) x = 96;
  Log("monitor-dpi\t" + std::to_string(x));
  return x;
}

void TidingsResyncOutputStreams(void) { Log("resync-output-streams"); }

void TidingsRegistrarSetMessageHandler(TidingsRegistrarRef registrar, const char* channel,
                                       TidingsMessageHandler, void*) {
  // Only the channel name is kept, which makes Caption count the plug-in as attached. The handler
  // and its data are not stored.
  if (!registrar || !channel) return;
  registrar->channels.emplace_back(channel);
  Log("channel\t" + registrar->name + "\t" + channel);
}

bool TidingsRegistrarSend(TidingsRegistrarRef registrar, const char*, const uint8_t*, size_t) {
  // Reports success for any registrar and delivers nothing.
  return registrar != nullptr;
}

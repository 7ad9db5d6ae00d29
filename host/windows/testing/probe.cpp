// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test driver that runs inside Wine beside the program: it plays the user and the system
// (starting the program with an exact UTF-16 command line, waiting for its window, changing
// settings, sending the messages Windows would send, closing the window). Each step is one
// command-line word; it prints what it saw and ends with 0, or 2 on the first step that failed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kWindowClass[] = L"TIDINGS_RUNNER_WINDOW";
constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
PROCESS_INFORMATION g_child{};

// "\uXXXX" in an argument stands for that UTF-16 unit, so a test can ask for a lone surrogate.
std::wstring Unescape(const std::wstring& text) {
  std::wstring result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 5 < text.size() && text[i + 1] == L'u') {
      result.push_back(
          static_cast<wchar_t>(std::wcstoul(text.substr(i + 2, 4).c_str(), nullptr, 16)));
      i += 5;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

// Quotes one argument so that CommandLineToArgvW gives it back unchanged.
std::wstring Quote(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

HWND WaitForWindow(bool shown) {
  for (int i = 0; i < 600; ++i) {
    HWND window = ::FindWindowW(kWindowClass, nullptr);
    if (window && (!shown || ::IsWindowVisible(window))) return window;
    ::Sleep(50);
  }
  return nullptr;
}

// Prints the version block, the icon and the manifest of a program, one "name value" a line.
bool Describe(const wchar_t* program) {
  DWORD unused = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program, &unused);
  std::vector<char> block(size);
  if (size == 0 || !::GetFileVersionInfoW(program, 0, size, block.data())) return false;
  struct Translation {
    WORD language;
    WORD code_page;
  }* translation = nullptr;
  UINT length = 0;
  if (::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translation), &length) &&
      length >= sizeof(Translation)) {
    std::printf("translation %04x %u\n", translation->language, translation->code_page);
  }
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
        L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
      std::printf("%ls %ls\n", name, value);
    }
  }
  HMODULE module = ::LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return false;
  const bool icon = ::FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON) != nullptr;
  std::printf("icon-101 %d\n", icon ? 1 : 0);
  if (HRSRC manifest = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(module, manifest)));
    const std::string xml(text, ::SizeofResource(module, manifest));
    const std::pair<const char*, const char*> checks[] = {
        {"per-monitor-v2", ">PerMonitorV2</dpiAwareness>"},
        {"as-invoker", "level=\"asInvoker\" uiAccess=\"false\""},
        {"windows-10", "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}};
    for (const auto& [name, wanted] : checks) {
      std::printf("manifest-%s %d\n", name, xml.find(wanted) != std::string::npos ? 1 : 0);
    }
  }
  ::FreeLibrary(module);
  return true;
}

bool SetDword(const wchar_t* key, const wchar_t* name, DWORD value) {
  return ::RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof(value)) ==
         ERROR_SUCCESS;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring step = argv[i];
    bool ok = true;
    if (step == L"launch") {
      // launch PROGRAM ARG... --  : starts the program with exactly these arguments.
      std::wstring program = argv[++i];
      std::wstring command = Quote(program);
      while (++i < argc && std::wstring(argv[i]) != L"--")
        command += L" " + Quote(Unescape(argv[i]));
      STARTUPINFOW startup{};
      startup.cb = sizeof(startup);
      std::vector<wchar_t> line(command.begin(), command.end());
      line.push_back(L'\0');
      ok = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &g_child);
    } else if (step == L"wait-shown") {
      ok = WaitForWindow(true) != nullptr;
    } else if (step == L"close") {
      ok = ::PostMessageW(WaitForWindow(false), WM_CLOSE, 0, 0);
    } else if (step == L"colour-change") {
      ::SendMessageW(WaitForWindow(false), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (step == L"font-change") {
      ::SendMessageW(WaitForWindow(false), WM_FONTCHANGE, 0, 0);
    } else if (step == L"light-theme" || step == L"dark-theme") {
      ok = SetDword(kPersonalize, L"AppsUseLightTheme", step == L"light-theme" ? 1 : 0);
    } else if (step == L"no-theme") {
      const LSTATUS status =
          ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
      ok = status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    } else if (step == L"log-pixels") {
      ok = SetDword(L"Control Panel\\Desktop", L"LogPixels", std::wcstoul(argv[++i], nullptr, 10));
    } else if (step == L"describe") {
      ok = Describe(argv[++i]);
    } else if (step == L"wait-exit") {
      DWORD code = 0;
      ok = g_child.hProcess && ::WaitForSingleObject(g_child.hProcess, 60000) == WAIT_OBJECT_0 &&
           ::GetExitCodeProcess(g_child.hProcess, &code);
      std::printf("exit-code %lu\n", static_cast<unsigned long>(code));
    } else {
      std::fwprintf(stderr, L"unknown step %ls\n", step.c_str());
      return 2;
    }
    std::printf("%ls %s\n", step.c_str(), ok ? "ok" : "failed");
    std::fflush(stdout);
    if (!ok) return 2;
  }
  return 0;
}

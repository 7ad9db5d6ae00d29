// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_ENGINE_PROJECT_H_
#define RUNNER_ENGINE_PROJECT_H_

#include <string>
#include <vector>

// Where the engine finds the compiled application and what it hands to its entry point. The
// paths stay relative: the engine resolves them against the program's own folder, so the
// program runs from wherever it was unpacked, whatever the working directory.
class EngineProject {
 public:
  explicit EngineProject(const std::wstring& data_folder)
      : assets_path_(data_folder + L"\\assets"),
        icu_data_path_(data_folder + L"\\icudtl.dat"),
        app_library_path_(data_folder + L"\\app.so") {}

  const std::wstring& assets_path() const { return assets_path_; }
  const std::wstring& icu_data_path() const { return icu_data_path_; }
  const std::wstring& app_library_path() const { return app_library_path_; }
  // Empty: the application's default entry point.
  const std::string& entrypoint() const { return entrypoint_; }

  const std::vector<std::string>& entrypoint_arguments() const { return entrypoint_arguments_; }
  void set_entrypoint_arguments(std::vector<std::string> arguments) {
    entrypoint_arguments_ = std::move(arguments);
  }

 private:
  std::wstring assets_path_;
  std::wstring icu_data_path_;
  std::wstring app_library_path_;
  std::string entrypoint_;
  std::vector<std::string> entrypoint_arguments_;
};

#endif  // RUNNER_ENGINE_PROJECT_H_

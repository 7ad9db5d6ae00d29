#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
bash scripts/check_format.sh
bash scripts/add_spdx_headers.sh --check
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDINGS_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
# A throw-away home keeps the tests away from the real preferences and keyring, and a
# private session bus with an unlocked gnome-keyring serves the secure-store tests.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
export HOME="$test_home" XDG_DATA_HOME="$test_home/.local/share" XDG_CONFIG_HOME="$test_home/.config"
export XDG_RUNTIME_DIR="$test_home/run"; mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
# A failing test runs once more, so that one slow moment of a loaded machine does not fail
# the run; a test that fails twice still does. The core's tests then run again built with
# the address and undefined-behaviour sanitizers. Either failing fails the run.
dbus-run-session -- sh -ec '
  echo -n tidings-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  ctest --test-dir build --output-on-failure --timeout 600 -j2 --repeat until-pass:2
  bash scripts/sanitize.sh'
# Every reader of outside input: its seed corpus replayed and 20 seconds of fuzzing each.
exec bash scripts/fuzz.sh 20

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the headless core (platform, hallpass, cairn, the news core and the command line)
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs its tests.
# The secure-store tests need a session bus with an unlocked keyring: scripts/test.sh calls
# this inside the one it sets up. The shell and the window run clean under the sanitizers
# too, but building them this way more than doubles the time, so CI leaves them out;
# SANITIZE_WINDOW=1 takes them in.
#   [SANITIZE_WINDOW=1] scripts/sanitize.sh [ctest -R pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD_DIR:-build-asan}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
skip="trellis;gui;host"
[ "${SANITIZE_WINDOW:-0}" = 1 ] && skip="host"
# GCC leaves float-to-integer overflow out of "undefined"; numbers from a feed or a provider
# end up as integers, so it is checked as well. Every finding stops the program.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DTIDINGS_SKIP="$skip" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Reports go to files as well as failing the test: a test that fails only on a loaded machine
# gets a second run, as in the main suite, but a report from any run fails this script.
reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks are not checked: the process-wide singletons live until exit on purpose. Coroutine
# frames outlive the call that started them, so a reference into the caller's stack is the
# fault to look for: stack use after return is on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1}:log_path=$reports/asan:log_exe_name=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:log_path=$reports/ubsan:log_exe_name=1
status=0
ctest --test-dir "$build" --output-on-failure --timeout 900 -j2 --repeat until-pass:2 ${1:+-R "$1"} || status=$?
for report in "$reports"/*; do
  [ -e "$report" ] || continue
  echo "sanitize: report in ${report#"$PWD"/}:"
  cat "$report"
  status=1
done
exit "$status"

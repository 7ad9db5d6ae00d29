#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer), replays
# each seed corpus and fuzzes each target for a fixed time.
#   scripts/fuzz.sh                 every target, 20 seconds each (what CI runs)
#   scripts/fuzz.sh 600             every target, ten minutes each
#   scripts/fuzz.sh 600 plain_text  one target
# New inputs go to a scratch folder (kept when FUZZ_WORK is set); crashes are written to
# fuzz/findings/ and fail the run. Add a finding to fuzz/corpus/<target>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(feed_parser plain_text feed_date opml feed_links feedly_feeds turtle pod_json)

build=${FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work=${FUZZ_WORK:-$(mktemp -d)}
[ -z "${FUZZ_WORK:-}" ] && trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/findings
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  # Inputs up to 256 KB reach deep nesting; -timeout flags any one input that takes too long (generous: the
  # machine is shared, and a loaded run stalls in the sanitizer allocator now and then).
  if ! "$build/${t}_fuzz" -max_total_time="$seconds" -max_len=262144 -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="fuzz/findings/${t}-" "$work/$t" "fuzz/corpus/$t" \
      >"$work/$t.log" 2>&1; then
    status=1
    echo "fuzz: $t FOUND A FAULT (input in fuzz/findings/)"
    tail -40 "$work/$t.log"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $t: $runs runs in ${seconds}s"
done
exit $status

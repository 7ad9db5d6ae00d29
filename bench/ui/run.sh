#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# UI benchmarks under Xvfb with Qt Quick's software renderer; prints figures and ratios.
# Never fails the build: these are measures, not tests.
#   bench/ui/run.sh [BUILD_DIR]
set -uo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
build=${1:-build}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$self" "$build"
fi
cmake --build "$build" --target bench_ui_minimal bench_ui_app bench_ui_cached >/dev/null || exit 0
minimal=$build/bench/ui/bench_ui_minimal
app=$build/bench/ui/bench_ui_app
runs=${RUNS:-7}

unset QT_QPA_PLATFORM
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR=$(mktemp -d); chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

median_ms() { # command...: the median of $runs runs of the time from launch to first frame, in ms
  local times=()
  for _ in $(seq "$runs"); do
    times+=($(BENCH_LAUNCH_NS=$(date +%s%N) "$@" 2>/dev/null))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

m=$(median_ms "$minimal")
first=$(median_ms "$app" startup)
profile=$(mktemp -d)
BENCH_PROFILE=$profile "$app" startup >/dev/null 2>&1 # the profile a returning user has
later=$(BENCH_PROFILE=$profile median_ms "$app" startup)
rm -rf "$profile"
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
echo "start to first frame: minimal Qt Quick window ${m} ms; Tidings ${later} ms (ratio $(ratio "$later" "$m"), target <= 1.5), first start with a new profile ${first} ms (ratio $(ratio "$first" "$m"))"

read -r none_kb _ < <("$app" memory 0 2>/dev/null)
read -r full_kb shown < <("$app" memory 5000 2>/dev/null)
echo "resident memory: no stories $(( none_kb / 1024 )) MB, ${shown} stories $(( full_kb / 1024 )) MB, difference $(( (full_kb - none_kb) / 1024 )) MB (target <= +60 MB)"

read -r frames median p99 worst < <("$app" scroll 5000 2>/dev/null)
echo "scrolling 5,000 stories by 1.5 screens a frame (software renderer): ${frames} frames, median ${median} ms, p99 ${p99} ms, worst ${worst} ms (target: none over 16 ms)"

cached=$build/bench/ui/bench_ui_cached
kept=$(mktemp -d); empty=$(mktemp -d)
"$cached" prepare "$kept" 5000 >/dev/null 2>&1
# Interleaved, so that a busy moment of the machine falls on both alike.
pairs=()
for _ in $(seq "$runs"); do
  s=$(BENCH_LAUNCH_NS=$(date +%s%N) "$cached" story "$kept" 2>/dev/null)
  e=$(BENCH_LAUNCH_NS=$(date +%s%N) "$cached" screen "$empty" 2>/dev/null)
  pairs+=("$s $e")
done
rm -rf "$kept" "$empty"
printf '%s\n' "${pairs[@]}" | awk '{ s[NR]=$1; e[NR]=$2; r[NR]=$1/$2 }
  function median(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }; return a[int((n + 1) / 2)] }
  END { n = NR; printf "start to first story shown, 5,000 cached stories over 100 feeds: %.0f ms; empty start to the News screen %.0f ms (median ratio %.2f)\n", median(s, n), median(e, n), median(r, n) }'

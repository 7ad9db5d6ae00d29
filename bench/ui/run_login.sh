#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A login from the window against a real Community Solid Server on loopback, in a private
# keyring session like the tests': the medians of RUNS runs (default 5) of each stage up to
# the News screen with the lists synced. Never fails the build.
#   bench/ui/run_login.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target bench_ui_login >/dev/null || { echo "build failed"; exit 0; }
home=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$home" "$out"' EXIT
mkdir -p "$home/run"; chmod 700 "$home/run"
HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  QT_QPA_PLATFORM=offscreen RUNS=${RUNS:-5} dbus-run-session -- sh -c \
  "echo -n bench | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; '$build/bench/ui/bench_ui_login'" \
  2>/dev/null | grep -E '^[a-z_]+ [0-9]+$' > "$out" \
  || { echo "login benchmark did not run (node, dbus-run-session or gnome-keyring missing)"; exit 0; }
sort -k1,1 -k2,2n "$out" | awk '
  { v[$1, ++n[$1]] = $2 }
  END {
    split("first_login_redirect_to_setup_screen first_login_setup_submit_to_synced_news login_redirect_to_synced_news restored_session_start_to_synced_news", order)
    split("first login, browser redirect to the set-up screen|first login, set-up submitted to News with synced lists|login with the key on the device, browser redirect to News with synced lists|start with a stored session to News with synced lists", label, "|")
    for (i = 1; i <= 4; i++) {
      k = order[i]
      if (n[k]) printf "%-80s median %5d ms of %d (min %d, max %d)\n", label[i], v[k, int((n[k] + 1) / 2)], n[k], v[k, 1], v[k, n[k]]
    } }'

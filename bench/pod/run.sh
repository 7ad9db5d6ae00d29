#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Pod benchmarks: prints the figures and the ratios against the peers measured in the
# same run. Never fails the build. Usage: bench/pod/run.sh [build-dir] [runs]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-30}
cmake --build "$build" --target pod_bench sync_bench >/dev/null || { echo "build failed"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/pod/pod_bench" "$runs" | tee "$out"
awk '{v[$1]=$2} END {
  if (v["argon2_command"] > 0)
    printf "deriveKeys / argon2 command: %.2fx in processor time, %.2fx our wall time against its figure (target: within 1.1x)\n", v["deriveKeys_cpu"]/v["argon2_command"], v["deriveKeys_wall"]/v["argon2_command"];
  if (v["openssl_speed_rsa2048_sign"] > 0)
    printf "proofs / openssl speed rsa2048 signs: %.2f of its rate\n", v["proofs"]/v["openssl_speed_rsa2048_sign"];
  if (v["bare_rs256_signature"] > 0)
    printf "proofs / our bare RS256 signature: %.2f of its rate\n", v["proofs"]/v["bare_rs256_signature"];
  if (v["proofs_parsing_key_each_time"] > 0)
    printf "cached key / parsing the PEM each time: %.1fx\n", v["proofs"]/v["proofs_parsing_key_each_time"] }' "$out"

# One sync of the four lists (500 stories) against a real Solid server on loopback, in a
# private keyring session like the tests'.
echo "== pod: one sync of the four lists holding 500 stories"
home=$(mktemp -d)
HOME="$home" XDG_RUNTIME_DIR="$home" dbus-run-session -- sh -c \
  "echo -n bench | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; '$build/bench/pod/sync_bench'" \
  2>/dev/null > "$out" || echo "sync benchmark did not run (node, dbus-run-session or gnome-keyring missing)"
rm -rf "$home"
cat "$out"
awk '{v[$1]=$2} END {
  if (v["first_sync_requests"] > 0) {
    printf "first sync: %d requests in %.0f ms, %.1fx the fewest (%d)\n", v["first_sync_requests"], v["first_sync_ms"], v["first_sync_requests"]/v["fewest_first_sync"], v["fewest_first_sync"];
    printf "unchanged sync: %d requests in %.0f ms, %.1fx the fewest (%d)\n", v["unchanged_sync_requests"], v["unchanged_sync_ms"], v["unchanged_sync_requests"]/v["fewest_unchanged_sync"], v["fewest_unchanged_sync"];
    printf "unchanged sync, fresh process: %d requests in %.0f ms, %.1fx the fewest (%d)\n", v["unchanged_sync_new_process_requests"], v["unchanged_sync_new_process_ms"], v["unchanged_sync_new_process_requests"]/v["fewest_unchanged_sync_new_process"], v["fewest_unchanged_sync_new_process"] } }' "$out"

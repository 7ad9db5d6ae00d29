#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the benchmarks and prints their figures and ratios. Never fails the build: a
# missing peer is reported and skipped. Usage: bench/run.sh [build-dir]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$out"' EXIT
py=/usr/bin/python3
cmake --build "$build" --target tidings parse_bench >/dev/null || { echo "build failed"; exit 0; }

echo "== parse: MB/s on the same corpus"
$py bench/make_corpus.py "$out/corpus" 300
"$build/bench/parse_bench" "$out/corpus" 3 > "$out/parse.txt"
$py bench/feedparser_bench.py "$out/corpus" 10 >> "$out/parse.txt" 2>/dev/null || echo "feedparser missing (python3-feedparser)"
cat "$out/parse.txt"
awk '{v[$1]=$2} END {
  if (v["pugixml"] > 0) printf "parseFeed / pugixml bare parse: 1/%.1f (target: at least 1/20)\n", v["pugixml"]/v["parseFeed"];
  if (v["feedparser"] > 0) printf "parseFeed / feedparser: %.0fx (target: at least 30x)\n", v["parseFeed"]/v["feedparser"] }' "$out/parse.txt"

echo
echo "== refresh: 100 feeds of 50 items on loopback, 100 ms each, one 1 s"
$py bench/refresh_server.py "$out/urls" 100 &
for _ in $(seq 50); do [ -s "$out/urls" ] && break; sleep 0.1; done
# Tidings with only these feeds in its store, and a story cache of its own, emptied
# before each timed run so that every run reads every feed in full.
export XDG_DATA_HOME="$out/data"
export XDG_CACHE_HOME="$out/cache"
{ echo '<opml version="2.0"><body>'; sed 's|.*|<outline text="f" xmlUrl="&"/>|' "$out/urls"; echo '</body></opml>'; } > "$out/feeds.opml"
"$build/tidings/tidings" import "$out/feeds.opml" >/dev/null
for url in $("$build/tidings/tidings" feeds --json | $py -c 'import json,sys; [print(f["url"]) for f in json.load(sys.stdin)]'); do
  grep -qx "$url" "$out/urls" || "$build/tidings/tidings" remove "$url" >/dev/null
done
measure() { # name, command...: prints "name seconds peak-KiB"
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$out/time" "$@" >/dev/null 2>"$out/stderr"
  echo "$name $(cat "$out/time")"
}
: > "$out/refresh.txt"
for run in 1 2 3; do
  rm -rf "$out/cache"
  measure tidings "$build/tidings/tidings" news --json >> "$out/refresh.txt"
  if command -v newsboat >/dev/null; then
    for threads in 1 8; do
      conf="$out/newsboat-$threads"; mkdir -p "$conf"; rm -f "$conf/cache.db"
      echo "reload-threads $threads" > "$conf/config"
      measure "newsboat-threads-$threads" env HOME="$conf" newsboat -x reload -u "$out/urls" -c "$conf/cache.db" -C "$conf/config" >> "$out/refresh.txt"
    done
  fi
done
[ -x "$(command -v newsboat)" ] || echo "newsboat missing: only Tidings measured"
# Best of three runs for each, as the machine may be busy.
awk '{ if (!($1 in t) || $2 < t[$1]) t[$1]=$2; if ($3 > m[$1]) m[$1]=$3 }
  END {
    for (k in t) printf "%-20s %6.2f s  peak %7.1f MiB\n", k, t[k], m[k]/1024;
    if ("newsboat-threads-1" in t) {
      printf "newsboat (defaults) / tidings time: %.1fx (target: at least 5x)\n", t["newsboat-threads-1"]/t["tidings"];
      printf "newsboat (8 threads) / tidings time: %.2fx (target: at least 1x)\n", t["newsboat-threads-8"]/t["tidings"];
      printf "tidings / newsboat (8 threads) peak memory: %.2f (target: at most 1)\n", m["tidings"]/m["newsboat-threads-8"];
    } }' "$out/refresh.txt"

echo
echo "== second refresh of the same 100 unchanged feeds: conditional requests and the story cache"
bytes() { cat "$out/urls.bytes" 2>/dev/null || echo 0; }
: > "$out/second.txt"
for run in 1 2 3; do
  rm -rf "$out/cache"
  b0=$(bytes); measure first "$build/tidings/tidings" news --json >> "$out/second.txt"; b1=$(bytes)
  measure second "$build/tidings/tidings" news --json >> "$out/second.txt"; b2=$(bytes)
  echo "bytes-first $((b1 - b0))" >> "$out/second.txt"; echo "bytes-second $((b2 - b1))" >> "$out/second.txt"
done
awk '{ if ($1 ~ /^bytes/) b[$1]=$2; else if (!($1 in t) || $2 < t[$1]) t[$1]=$2 }
  END {
    printf "first refresh  %6.2f s  %9d bytes on the wire\n", t["first"], b["bytes-first"];
    printf "second refresh %6.2f s  %9d bytes on the wire\n", t["second"], b["bytes-second"];
    printf "second / first: bytes %.1f %% (target: under 5 %%), time %.2f\n", 100 * b["bytes-second"] / b["bytes-first"], t["second"] / t["first"] }' "$out/second.txt"

echo
if [ -x bench/pod/run.sh ] || [ -f bench/pod/run.sh ]; then
  echo "== pod: key derivation and DPoP proofs"
  bash bench/pod/run.sh "$build" || echo "pod benchmarks did not run"
fi
if [ -f bench/ui/run.sh ]; then
  echo
  echo "== window: start-up, memory with 5,000 stories, scrolling"
  bash bench/ui/run.sh "$build" || echo "window benchmarks did not run"
fi
if [ -f bench/ui/run_login.sh ]; then
  echo
  echo "== login from the window: browser redirect to the News screen with synced lists"
  bash bench/ui/run_login.sh "$build" || echo "login benchmark did not run"
fi

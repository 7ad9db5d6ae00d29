#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's picture of the Windows program: tidings.exe with the stand-in engine under
# Wine on Xvfb, into docs/windows.png. Needs a built tree with the cross compiler and Wine
# (scripts/setup.sh --test, then a build).
#   host/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$PWD/$build/host/windows/program
testing=$PWD/$build/host/windows/testing
[ -f "$program/tidings.exe" ] || { echo "No $program/tidings.exe: build first." >&2; exit 1; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p docs "$WINEPREFIX"
xvfb-run -a -s "-screen 0 1300x740x24" sh -c '
  set -e
  wineserver -p
  wine wineboot -i >/dev/null 2>&1
  # No window manager runs on Xvfb: Wine draws the title bar and frame itself.
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /d N /f >/dev/null 2>&1
  cd "$1"
  wine "$1/tidings.exe" "https://example.org/feed.xml" & pid=$!
  wine "$2/probe.exe" wait-shown >/dev/null
  sleep 2
  import -window root -crop 1280x720+10+10 +repage "$3"
  wine "$2/probe.exe" close >/dev/null
  wait $pid' sh "$program" "$testing" "$work/shot.png"
# A small file for the README: a palette of the few colours the window uses.
convert "$work/shot.png" -colors 64 PNG8:docs/windows.png
echo "wrote docs/windows.png"

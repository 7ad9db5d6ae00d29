#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's screenshots of the wide and the narrow window under Xvfb, from feeds
# served on loopback, into docs/. Needs a built tree (scripts/run.sh or scripts/test.sh).
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$PWD/$build/tidings/tidings
[ -x "$bin" ] || { echo "No $bin: build first." >&2; exit 1; }

work=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 scripts/screenshot_feeds.py "$work/site" "http://127.0.0.1:$port"
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
server=$!
sleep 1

# A fresh profile that reads only the loopback feeds.
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$bin" feeds --json | /usr/bin/python3 -c 'import json, sys; print("\n".join(f["url"] for f in json.load(sys.stdin)))' |
  while read -r url; do "$bin" remove "$url" >/dev/null; done
"$bin" import "$work/site/feeds.opml"

# The window opens at the size the preference store remembers; the screen is made the same
# size so that the whole screen is the window.
# remember WIDTH HEIGHT THEME: the size and theme mode ("light", "dark", "system") to open with.
remember() {
  /usr/bin/python3 - "$XDG_DATA_HOME/tidings/preferences.sqlite" "$1" "$2" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)")
for key, value in (("trellis.windowWidth", float(sys.argv[2])), ("trellis.windowHeight", float(sys.argv[3])),
                   ("trellis_theme_mode", sys.argv[4])):
    db.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", (key, value))
db.commit()
PY
}

# shot WIDTH HEIGHT THEME OUT [X Y]: the whole screen, after a click at X,Y when given.
shot() {
  local width=$1 height=$2 theme=$3 out=$4 click=${5:-}
  remember "$width" "$height" "$theme"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" sh -c '
    "$0" & pid=$!
    sleep 8
    if [ -n "$3" ]; then xdotool mousemove $3 click 1 2>/dev/null || true; sleep 1; fi
    # The pointer out of the way, so that no row shows as hovered.
    xdotool mousemove 0 "$2" 2>/dev/null || true
    sleep 0.5
    import -window root "$1"
    kill $pid; wait $pid 2>/dev/null || true' "$bin" "$out" "$((height - 1))" "$click"
  echo "wrote $out"
}

mkdir -p docs
shot 1200 760 light docs/wide.png
shot 420 820 light docs/narrow.png
# The about button comes just before the profile menu at the end of the app bar: 76
# pixels from the right edge, 28 down.
shot 900 700 dark docs/about-dark.png "824 28"

# The profile menu's four dialogs, each in a window of its own.
dialogs_test=$PWD/$build/trellis/tests/trellis_dialogs_test
if [ -x "$dialogs_test" ]; then
  mkdir -p "$work/dialogs"
  TIDINGS_SCREENSHOT_DIR="$work/dialogs" xvfb-run -a -s "-screen 0 700x1000x24" "$dialogs_test" screenshots >/dev/null
  for name in SolidBackupDialog SolidPreferencesDialog SolidProfileEditor SolidPasswordDialog; do
    out="docs/$(echo "$name" | sed 's/^Solid//; s/\([A-Z]\)/-\1/g; s/^-//' | tr 'A-Z' 'a-z').png"
    cp "$work/dialogs/$name.png" "$out"
    echo "wrote $out"
  done
fi

# The login, the pod set-up, the key prompt and the key manager: the window's login test
# takes them as it logs in to a Community Solid Server on loopback, with a keyring of its
# own, under the same kind of X server.
login_test=$PWD/$build/tidings/gui_tests/tidings_login_ui_test
if [ -x "$login_test" ]; then
  xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- sh -c '
    echo -n screenshots | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    TIDINGS_UI_SHOTS="$1" QT_QPA_PLATFORM=xcb "$0" firstLoginRestoreSecondDeviceLogout registerThenManageTheKey \
      >"$2/login-test.log" 2>&1 || { tail -20 "$2/login-test.log"; exit 1; }' "$login_test" "$PWD/docs" "$work"
  for name in login-wide login-narrow setup key-prompt key-manager; do echo "wrote docs/$name.png"; done
else
  echo "No $login_test: the login pictures need the tests built (scripts/test.sh)." >&2
fi

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs everything Tidings needs to build, run and test on Debian 12.
# Idempotent: packages already present are skipped by apt, the npm test peer is
# installed only when its folder is missing or holds another version.
#   scripts/setup.sh          build and run dependencies only
#   scripts/setup.sh --test   also the test and benchmark peers
set -euo pipefail
cd "$(dirname "$0")/.."

want_test=0
[ "${1:-}" = "--test" ] && want_test=1

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

build_pkgs=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-l10n-tools libqt6sql6-sqlite qt6-qpa-plugins libqt6svg6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qt-labs-platform qml6-module-qtqml-models
  qml6-module-qtquick-shapes qml6-module-qtqml
  qcoro-qt6-dev libpugixml-dev libgumbo-dev nlohmann-json3-dev libserd-dev
  libargon2-dev libssl-dev zlib1g-dev qtkeychain-qt6-dev
  fonts-material-design-icons-iconfont fonts-dejavu-core
)
test_pkgs=(
  xvfb xauth qml6-module-qttest libqt6test6 dbus dbus-x11 gnome-keyring libsecret-tools
  newsboat python3-feedparser python3 argon2 openssl time imagemagick xdotool
  # the Windows program: its cross compiler and Wine to run it
  g++-mingw-w64-x86-64-posix wine wine64
  fonts-wqy-microhei  # Chinese and Japanese glyphs for the mixed-script screenshot
  clang-format  # scripts/check_format.sh
  reuse  # licence coverage, scripts/add_spdx_headers.sh --check
  # libFuzzer and the sanitizer runtimes (scripts/fuzz.sh, scripts/sanitize.sh)
  clang libclang-rt-14-dev
)

pkgs=("${build_pkgs[@]}")
[ $want_test = 1 ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $want_test = 1 ]; then
  # The Solid server the pod and login tests talk to, from the npm registry.
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm
  fi
  css_dir=third_party/css
  if ! grep -qs '"version": "7.2.0"' "$css_dir/node_modules/@solid/community-server/package.json"; then
    (cd "$css_dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

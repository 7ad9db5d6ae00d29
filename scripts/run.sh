#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what Tidings needs, builds it and starts it. Arguments go to the program
# (for example: scripts/run.sh news). Without a display it prints the news instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tidings >/dev/null
exec build/tidings/tidings "$@"

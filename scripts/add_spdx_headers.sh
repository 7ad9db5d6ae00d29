#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every source file of the tree (C++, QML, JavaScript, CMake, shell, Python, Windows
# resources and the other files that take "#" comments) the two licence lines at its top, after any "#!"
# line. Files that already name their licence are left alone, so it can run again at any
# time. Files that cannot carry a comment (pictures, JSON, test data) are covered by
# .reuse/dep5 instead.
#   scripts/add_spdx_headers.sh           add the lines where they are missing
#   scripts/add_spdx_headers.sh --check   list the files that lack them and fail
#                                         (skipped until the tree has its headers)
set -euo pipefail

# Bash reads a script as it runs it, and this one may add the header to itself: the work
# is one function, called on the last line together with the exit.
main() {
cd "$(dirname "$0")/.."

mode=add
[ "${1:-}" = "--check" ] && mode=check

if [ $mode = check ] && ! head -3 CMakeLists.txt | grep -q 'SPDX-License-Identifier'; then
  echo "add_spdx_headers: check skipped, the tree has no licence headers yet"
  exit 0
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files -z; }
else
  list_files() { find . -path ./.git -prune -o -path './build*' -prune -o -path ./third_party/css/node_modules -prune \
                   -o -type f -printf '%P\0'; }
fi

list_files | /usr/bin/python3 -c '
import os, sys

mode = sys.argv[1]
# Split so that licence scanners do not take this script for a licence statement.
tag = "SPDX-" + "License-Identifier"
lines = ["SPDX-" + "FileCopyrightText: 2026 The Tidings developers", tag + ": GPL-3.0-or-later"]

slash = {".cpp", ".h", ".hpp", ".c", ".qml", ".js", ".mjs", ".rc"}
semicolon = {".def"}
hash_ = {".sh", ".py", ".cmake", ".desktop", ".yml", ".yaml", ".toml"}
hash_names = {"CMakeLists.txt", ".gitignore", ".clang-format"}
skipped_dirs = ("third_party/css/node_modules/", "LICENSES/", ".reuse/")

def style(path):
    name = os.path.basename(path)
    ext = os.path.splitext(name)[1]
    if ext in slash:
        return "//"
    if ext in semicolon:
        return ";"
    if ext in hash_ or name in hash_names:
        return "#"
    if ext == "":
        with open(path, "rb") as f:
            if f.read(2) == b"#!":
                return "#"
    return None

missing = []
for path in sys.stdin.read().split("\0"):
    if not path or path.startswith(skipped_dirs) or not os.path.isfile(path) or os.path.islink(path):
        continue
    marker = style(path)
    if marker is None:
        continue
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    if tag in "".join(text.splitlines(True)[:10]):
        continue
    missing.append(path)
    if mode == "check":
        continue
    body = text.splitlines(True)
    keep = 0
    # A "#!" line must stay first, and Python reads its coding line only on the first two.
    if body and body[0].startswith("#!"):
        keep = 1
        if path.endswith(".py") and len(body) > 1 and body[1].startswith("#") and "coding" in body[1]:
            keep = 2
    header = "".join(marker + " " + line + "\n" for line in lines)
    rest = "".join(body[keep:])
    head = "".join(body[:keep])
    separator = "\n" if rest and not rest.startswith("\n") else ""
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(head + header + separator + rest)

if mode == "check":
    for path in missing:
        print("no licence header: " + path, file=sys.stderr)
    if missing:
        print("add_spdx_headers: run scripts/add_spdx_headers.sh", file=sys.stderr)
        sys.exit(1)
    print("add_spdx_headers: every source file names its licence")
else:
    print("add_spdx_headers: %d files given a licence header" % len(missing))
' "$mode"

# Everything else (pictures, data, the licence texts themselves) is checked by the REUSE
# tool against .reuse/dep5.
if [ $mode = check ]; then
  reuse lint
fi
}
main "$@"; exit $?

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a C or C++ file of the tree is not laid out as .clang-format says.
#   scripts/check_format.sh         check every tracked .cpp, .h and .c file
#   scripts/check_format.sh --fix   rewrite them in place
# The check runs once the tree has been formatted as a whole, which the file
# .clang-format-enforced marks; TIDINGS_CHECK_FORMAT=1 runs it before that.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
[ "${1:-}" = "--fix" ] && fix=1

if [ $fix = 0 ] && [ ! -e .clang-format-enforced ] && [ "${TIDINGS_CHECK_FORMAT:-0}" != 1 ]; then
  echo "check_format: skipped, the tree has not been formatted yet (no .clang-format-enforced)"
  exit 0
fi
if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is missing; scripts/setup.sh --test installs it" >&2
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c' ':!:third_party/*')
else
  mapfile -t files < <(find . -path ./third_party -prune -o -path './build*' -prune -o \
                         \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f -print | sort)
fi

if [ $fix = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r clang-format -i --style=file
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -r clang-format --dry-run --Werror --style=file 2>"$report"; then
  grep -E '^[^ ].*: error:' "$report" | sed -E 's/:[0-9]+:[0-9]+: error:.*//' | sort -u \
    | sed 's/^/not formatted: /' >&2
  echo "check_format: run scripts/check_format.sh --fix" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"

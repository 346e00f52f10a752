#!/usr/bin/env bash
# Checks the C++ files against the tree's .clang-format and names every file
# that is not formatted. With a git revision as argument (or TVX_FORMAT_BASE)
# only the files changed since it are checked; without, every tracked file,
# which is the same as long as the tree stays formatted as a whole.
# Debian's clang-format (scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
base="${1:-${TVX_FORMAT_BASE:-}}"
if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if ((${#files[@]} == 0)); then
  echo "format: no C++ file to check"
  exit 0
fi
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
# In batches over every core; clang-format names each file it would change.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 64 -P "$(nproc 2>/dev/null || echo 2)" clang-format --dry-run -Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#bad[@]})); then
  printf 'format: not formatted (clang-format -i FILE): %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted"

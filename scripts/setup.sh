#!/usr/bin/env bash
# Installs what the project needs from Debian's packages, builds, and then
#   run   runs the project's main job (see README)
#   test  runs every test through ctest
# Safe to run again and again: installed packages and an existing build are reused.
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TVX_BUILD_DIR:-$root/build}"

packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev qt6-base-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    if [ -x "$build/tools/tvxdump/tvxdump" ] && [ -n "$(ls "$root"/examples/*.tvx? 2>/dev/null)" ]; then
      for doc in "$root"/examples/*.tvx?; do
        "$build/tools/tvxdump/tvxdump" "$doc"
      done
    else
      # No program yet: list what the test suites hold.
      ctest --test-dir "$build" -N
    fi
    ;;
  test)
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

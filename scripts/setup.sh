#!/usr/bin/env bash
# Installs what the project needs from Debian's packages, builds, and then
#   run [PROGRAM]  runs a program (spanframe unless named) on one of its examples (see README)
#   test           runs every test through ctest
# Safe to run again and again: installed packages and an existing build are reused.
# TVX_WERROR=ON treats compiler warnings as errors (CI sets it).
# TVX_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize, and `test` then runs the whole suite under them.
# TVX_JOBS sets the number of parallel build and test jobs (default: every core).
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize="${TVX_SANITIZE:-OFF}"
if [ "$sanitize" = ON ]; then
  build="${TVX_BUILD_DIR:-$root/build-sanitize}"
else
  build="${TVX_BUILD_DIR:-$root/build}"
fi

# fonts-liberation2: the programs' Arial and dialog fonts are drawn with the
# metric-compatible Liberation fonts; adwaita-icon-theme: the tool-bar pictures;
# poppler-utils: the printing tests read the text of the PDFs they print;
# qt6-translations-l10n: Qt's own dialogs in Norwegian.
packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev qt6-base-dev libbenchmark-dev
  fonts-liberation2 adwaita-icon-theme poppler-utils qt6-translations-l10n)
# ccache: the compiler cache, used below when it is there; clang-format: the
# format check of scripts/check-format.sh.
packages+=(ccache clang-format)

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

jobs="${TVX_JOBS:-$(nproc 2>/dev/null || echo 2)}"
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null; then
  # Paths below the clone are hashed relative to it and the working folder is
  # left out, so a clone in another folder reuses the same cache, which lives
  # in the user's cache folder.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVX_WERROR="${TVX_WERROR:-OFF}" \
  -DTVX_SANITIZE="$sanitize" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    if [ -x "$build/tools/tvxdump/tvxdump" ] && [ -n "$(ls "$root"/examples/*.tvx? 2>/dev/null)" ]; then
      # Each example is calculated headless; `tvxdump --calc FILE` prints the results.
      for doc in "$root"/examples/*.tvx?; do
        if "$build/tools/tvxdump/tvxdump" --calc "$doc" >/dev/null; then
          echo "tvxdump --calc $doc: calculated"
        else
          echo "tvxdump could not calculate $doc" >&2
        fi
      done
    fi
    program="${2:-spanframe}"
    case "$program" in
      */* | .* | "") echo "no such program: $program" >&2; exit 2 ;;
    esac
    exe="$build/programs/$program/$program"
    # The program's main example, else the first of its examples.
    example=""
    for doc in "$root/examples/$program-eksempel".tvx? "$root/examples/$program"-*.tvx?; do
      if [ -f "$doc" ]; then example="$doc"; break; fi
    done
    if [ ! -x "$exe" ]; then
      echo "$program is not built here." >&2
      # No program built (no Qt): list what the test suites hold.
      ctest --test-dir "$build" -N
    elif [ -z "$example" ]; then
      echo "no example of $program in examples/" >&2
      exit 2
    elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      "$exe" "$example"
    else
      # Without a display the window cannot be seen: the program runs on Qt's
      # offscreen platform for a few seconds to show that it starts.
      echo "No display: $program runs on the offscreen platform for 5 seconds."
      echo "To see its window, run this on a desktop, or under a virtual X server:"
      echo "  xvfb-run -a $exe $example"
      rc=0
      QT_QPA_PLATFORM=offscreen timeout 5 "$exe" "$example" || rc=$?
      if [ "$rc" -eq 124 ]; then
        echo "$program started on $example and was stopped after 5 seconds."
      else
        echo "$program ended with code $rc." >&2
        exit "$rc"
      fi
    fi
    ;;
  test)
    if [ "$sanitize" = ON ]; then
      # Any finding fails its test. Qt's and the system libraries' own leaks
      # (fonts, the platform plugin, thread-local caches) are listed in
      # scripts/sanitize-suppressions.txt; nothing of ours belongs there.
      export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0}"
      export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
      export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0}"
      # The checked binaries run several times slower.
      ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1500
    else
      ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
    fi
    ;;
  *)
    echo "usage: $0 [run [PROGRAM] | test]" >&2
    exit 2
    ;;
esac

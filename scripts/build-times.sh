#!/usr/bin/env bash
# Prints how long a newcomer waits: a fresh clone of the current commit
# built without the compiler cache, its tests run, and the rebuild after
# touching one source of the link and one of the memory editor.
#
# Usage: scripts/build-times.sh [preset [commit]]   (default: default, HEAD)
# The clone goes to a temporary folder that is removed afterwards;
# LMK_KEEP_CLONE=1 keeps it. Packages are installed first (not timed).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
COMMIT="${2:-HEAD}"
scripts/install-deps.sh
work="$(mktemp -d "${TMPDIR:-/tmp}/lmk-build-times.XXXXXX")"
[ -n "${LMK_KEEP_CLONE:-}" ] || trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks . "$work/src"
cd "$work/src"
git checkout -q "$COMMIT"
export LMK_NO_CCACHE=1 QT_QPA_PLATFORM=offscreen

# Runs "$@" quietly; prints its wall time, then its CPU time (user +
# system, its child processes included), in seconds.
timed() {
  local TIMEFORMAT='%R %U %S' t
  t=$( { time "$@" >"$work/last.log" 2>&1; } 2>&1 ) ||
    { cat "$work/last.log" >&2; echo "failed: $*" >&2; exit 1; }
  awk '{ print $1, $2 + $3 }' <<<"$t"
}
rebuild_after_touching() {
  touch "$1"
  timed cmake --build --preset "$PRESET" -j"$(nproc)"
}

out=$(timed scripts/build.sh "$PRESET"); read -r build build_cpu <<<"$out"
out=$(timed ctest --preset "$PRESET" -j"$(( $(nproc) * 2 ))" --timeout 300); read -r tests tests_cpu <<<"$out"
ntests=$(ctest --preset "$PRESET" -N | awk '/Total Tests:/{print $3}')
out=$(rebuild_after_touching src/link/Exchange.cpp); read -r link link_cpu <<<"$out"
out=$(rebuild_after_touching src/memory/ui/MemoryEditor.cpp); read -r editor editor_cpu <<<"$out"
size=$(du -sh "build/$PRESET" | cut -f1)
total=$(awk -v a="$build" -v b="$tests" 'BEGIN { print a + b }')

printf '%s\n' "commit $(git rev-parse --short HEAD), preset $PRESET, $(nproc) cores, no compiler cache"
printf '%-46s %8s %8s\n' "" "wall s" "CPU s"
printf '%-46s %8.1f %8.1f\n' "build from a fresh clone" "$build" "$build_cpu"
printf '%-46s %8.1f %8.1f\n' "tests ($ntests, ctest -j$(( $(nproc) * 2 )))" "$tests" "$tests_cpu"
printf '%-46s %8.1f\n' "fresh clone to all tests passed" "$total"
printf '%-46s %8.1f %8.1f\n' "rebuild after touching src/link/Exchange.cpp" "$link" "$link_cpu"
printf '%-46s %8.1f %8.1f\n' "rebuild after touching the memory editor" "$editor" "$editor_cpu"
printf '%-46s %8s\n' "build tree" "$size"

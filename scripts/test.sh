#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (offscreen, loopback
# only). Usage: scripts/test.sh [preset]   (default, asan, tsan)
#
# tsan builds and runs only the tests of the link, the operations on it and
# lmkctl (LMK_TESTS_ONLY of the tsan preset, CMakePresets.json) under
# ThreadSanitizer; Qt's own reports are suppressed, each with its reason, in
# tests/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ "$PRESET" = tsan ]; then
  scripts/build.sh tsan
  export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/tests/tsan.supp:second_deadlock_stack=1:print_suppressions=0:die_after_fork=0}"
  # die_after_fork=0: QProcess (the simulator, lmkctl) forks a threaded test
  # process; the child only execs, so the sanitizer need not stop it.
  # Under ThreadSanitizer the programs run several times slower.
  ctest --preset tsan -j"$(nproc)" --timeout 900
  exit
fi
scripts/build.sh "$PRESET"
# The sanitizer run checks for leaks; only leaks inside third-party libraries
# are suppressed, each with its reason, in tests/lsan.supp.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
# Most tests wait for the programs they start (the simulator, lmkctl): twice
# as many side by side as there are cores; under a sanitizer they compute
# more, one a core.
jobs=$(( $(nproc) * 2 ))
[ "$PRESET" = default ] || jobs=$(nproc)
ctest --preset "$PRESET" -j"$jobs" --timeout 300

#!/usr/bin/env bash
# Runs helvo through every screen (the key scripts bench/parcours-*.txt) on the generated
# 65,535-record logs of both layouts, first under valgrind's memcheck (the build in build/),
# then under AddressSanitizer and UndefinedBehaviorSanitizer (the build in build-asan/, as
# scripts/test.sh makes it). Any memory error, any leak (definite, indirect or possible) or any
# sanitizer report fails the run. No suppression is needed. Slow (about ten minutes with the
# two builds), so not part of scripts/test.sh:
#
#   ./scripts/memcheck.sh
#
# The logs, their database and the settings go to build/memcheck/; valgrind's and the
# sanitizers' reports to build/memcheck/*.log.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

BUILD_DIR=build ./scripts/build.sh
BUILD_DIR=build-asan ./scripts/build.sh -DHELVO_WERROR=ON -DHELVO_SANITIZE=ON -DHELVO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
out=build/memcheck
bench/generer.sh build "$out"
rm -f "$out"/asan-* "$out"/ubsan-*

# The run of one layout with the helvo of a build; extra arguments go before it (the tool).
parcours() {
  local build=$1 layout=$2
  shift 2
  rm -rf "$out/ecrans-$layout"
  "$@" "$build/bin/helvo" --config "$out/helvo-$layout.ini" --keys "@bench/parcours-$layout.txt" \
    --screens "$out/ecrans-$layout" --trace "$out/trace-$layout.json" \
    --debug-log "$out/debug-$layout.log"
  # The scripted run must have gone through every screen and written its whole trace.
  [ -f "$out/trace-$layout.json" ] || { echo "memcheck: no trace for $layout" >&2; return 1; }
}

echo "== valgrind memcheck"
for layout in classique fullcan; do
  echo "-- $layout"
  parcours build "$layout" valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    --track-origins=yes --log-file="$out/valgrind-$layout.log"
  grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$out/valgrind-$layout.log"
done

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
for layout in classique fullcan; do
  echo "-- $layout"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:log_path=$out/asan-$layout \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$out/ubsan-$layout \
    parcours build-asan "$layout" env
  if compgen -G "$out/[au][sb]san-$layout.*" >/dev/null; then
    cat "$out"/[au][sb]san-"$layout".* >&2
    exit 1
  fi
  echo "no report"
done
echo "memcheck: no error, no leak"

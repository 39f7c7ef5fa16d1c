#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)

echo "== format"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
if [ ${#files[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${files[@]}"
fi

echo "== build"
BUILD_DIR=build ./scripts/build.sh -DHELVO_WERROR=ON
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

# ctest runs each test in a process of its own; here every test program runs whole, three times
# in a shuffled order (a new seed each time), so that no test depends on those that ran before
# it in the same process. A failing program's output, its seeds included, is shown.
# The programs are those of tests/CMakeLists.txt, test_<folder> for each folder holding sources,
# so that a program left in build/bin by a folder since renamed does not run.
echo "== tests in shuffled order"
programmes=()
for dossier in tests/*/; do
  nom=$(basename "$dossier")
  if [ "$nom" != support ] && compgen -G "$dossier*.cpp" >/dev/null; then
    programmes+=("$PWD/build/bin/test_$nom")
  fi
done
printf '%s\0' "${programmes[@]}" |
  xargs -0 -P "$jobs" -I{} bash -c 'cd build && out=$("$1" --gtest_shuffle --gtest_repeat=3 2>&1) ||
    { printf "%s\n" "$out" | grep -v "^\[       OK \]"; echo "FAILED in shuffled order: $1"; exit 1; }' _ {}

echo "== sanitizer build"
BUILD_DIR=build-asan ./scripts/build.sh -DHELVO_WERROR=ON -DHELVO_SANITIZE=ON -DHELVO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

# The same sanitizers with the object pools kept on, the room of free objects poisoned, so that
# the allocator of the normal build is checked too: the tests of the pools and of the events.
echo "== sanitizer tests, pools kept"
BUILD_DIR=build-asan-pool BUILD_TARGETS="test_evenements helvo_phrases" ./scripts/build.sh \
  -DHELVO_WERROR=ON -DHELVO_SANITIZE=ON -DHELVO_POOL_ASAN=ON -DHELVO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
(cd build-asan-pool && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./bin/test_evenements --gtest_shuffle)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  FUZZ_SECONDS=${FUZZ_SECONDS:-60} ./scripts/fuzz.sh
fi

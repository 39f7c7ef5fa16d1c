#!/usr/bin/env bash
# Builds the fault-log reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs it for FUZZ_SECONDS seconds (default 60)
# from the seed corpus of the sample logs. A crash, a leak, a sanitizer report or a broken
# invariant of the reader fails the run; the input that caused it is left in build-fuzz/fuzz/.
#
# A longer run on its own: FUZZ_SECONDS=600 ./scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
dir=${FUZZ_BUILD_DIR:-build-fuzz}

# Warnings are the gcc build's concern (scripts/test.sh); clang only has to build the target.
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DHELVO_FUZZ=ON -DHELVO_SANITIZE=ON \
  -DHELVO_WERROR=OFF -DHELVO_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build "$dir" --target fuzz_jdd -j "$(nproc)"

corpus="$dir/fuzz/corpus"
mkdir -p "$corpus"
# The first folder receives the new inputs; the seeds are only read.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/bin/fuzz_jdd" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$dir/fuzz/" "$corpus" "$dir/fuzz/graines"

#!/usr/bin/env bash
# Configures and builds into a folder (default build/). Extra arguments go to cmake.
# BUILD_TARGETS, when set, names the targets to build (blank-separated) instead of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
read -r -a targets <<<"${BUILD_TARGETS:-}"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$(nproc)"
fi

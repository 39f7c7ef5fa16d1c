#!/usr/bin/env bash
# Installs what is missing, builds, and starts helvo on the bundled classic sample log.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
exec ./build/bin/helvo --config build/helvo.ini "$@"

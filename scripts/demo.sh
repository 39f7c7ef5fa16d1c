#!/usr/bin/env bash
# Installs what is missing, builds what the demo needs, and starts helvo on the bundled classic
# sample log.
#
# Only the program, its library, the dictionaries, the sample databases and the sample logs are
# built, in build/ as the tests are: the same folder and the same settings as test.sh, so that
# neither script reconfigures the other's build, the objects built here serve ./scripts/test.sh
# later, and the paths the README gives (build/bin/helvo, build/helvo.ini) hold for both.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD_DIR=build BUILD_TARGETS="helvo_app helvo_phrases helvo_db helvo_samples" \
  ./scripts/build.sh -DHELVO_WERROR=ON
exec ./build/bin/helvo --config build/helvo.ini "$@"

#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libncurses-dev libinih-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format tmux locales
  # GNU time (peak memory) and jq (benchmark results, and the traces the terminal tests read)
  # for bench/run.sh and tests/helvo_terminal, valgrind for scripts/memcheck.sh
  time valgrind jq
  # the report page in a real browser: headless Chromium, poppler-utils (pdftotext, pdfinfo),
  # xmllint (well-formed markup), python3 (whether its PNG is blank)
  chromium-headless-shell poppler-utils libxml2-utils python3
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

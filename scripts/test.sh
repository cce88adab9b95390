#!/usr/bin/env bash
# Installs what is missing, builds the game, its tests and benchmarks, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DWF_WERROR=ON
cd build
ctest --output-on-failure -j "$(nproc)"

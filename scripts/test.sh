#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (build-fuzz/, clang with libFuzzer), then
# the game, its tests and benchmarks (build/), then the web build (build-web/site/), and runs
# every test, bounded fuzz runs and the browser tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
fuzz_dir="$PWD/build-fuzz"
WF_BUILD_DIR="$fuzz_dir" WF_WHAT="Building the fuzz targets in build-fuzz/" \
  scripts/build.sh -DWF_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
WF_WHAT="Building the game, its tests and benchmarks in build/ (the first time takes several minutes)" \
  scripts/build.sh -DWF_WERROR=ON -DWF_TESTS=ON -DWF_BENCHMARKS=ON -DWF_FUZZ_BUILD_DIR="$fuzz_dir" \
  -DWF_WEB_SITE_DIR="$PWD/build-web/site"
scripts/web.sh --build-only
# The browser tests' tooling (puppeteer-core, no browser download), as locked.
if [ ! -d tests/web/node_modules ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "Running every test…"
cd build
ctest --output-on-failure -j "$(nproc)"

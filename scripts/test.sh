#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (build-fuzz/, clang with libFuzzer), then
# the game, its tests and benchmarks (build/), and runs every test, bounded fuzz runs included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
fuzz_dir="$PWD/build-fuzz"
cmake -S . -B "$fuzz_dir" -DWF_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$fuzz_dir" -j "$(nproc)"
scripts/build.sh -DWF_WERROR=ON -DWF_TESTS=ON -DWF_BENCHMARKS=ON -DWF_FUZZ_BUILD_DIR="$fuzz_dir"
cd build
ctest --output-on-failure -j "$(nproc)"

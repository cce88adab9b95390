#!/usr/bin/env bash
# Configures and builds into build/ (or $WF_BUILD_DIR) with the given extra CMake options;
# builds only $WF_TARGET when it is set.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${WF_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" ${WF_TARGET:+--target "$WF_TARGET"}

#!/usr/bin/env bash
# Configures and builds into build/ (or $WF_BUILD_DIR) with the given extra CMake options;
# builds only the targets in $WF_TARGET (space separated) when it is set. Says what it builds
# in one line ($WF_WHAT) with the progress in per cent; the compiler's output goes to
# <build dir>/build.log, whose end is shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${WF_BUILD_DIR:-build}
what=${WF_WHAT:-Building}
mkdir -p "$build_dir"
log="$build_dir/build.log"
: >"$log"

targets=()
for target in ${WF_TARGET:-}; do targets+=(--target "$target"); done

# Shows "what… NN %" on one line, rewritten in place on a terminal.
show_progress() {
  local line percent last=-1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
      if [ -t 1 ] && [ "$percent" != "$last" ]; then
        printf '\r%s… %3d %%' "$what" "$percent"
        last=$percent
      fi
    fi
  done
}

fail() {
  printf '\n%s failed; the end of %s:\n' "$what" "$log" >&2
  tail -n 40 "$log" >&2
  exit 1
}

if [ -t 1 ]; then printf '%s…' "$what"; else printf '%s…\n' "$what"; fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >>"$log" 2>&1 || fail
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}" 2>&1 | show_progress || fail
if [ -t 1 ]; then printf '\r%s… done \n' "$what"; fi

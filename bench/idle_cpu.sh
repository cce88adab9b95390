#!/usr/bin/env bash
# Measures what the game costs while it idles on the title screen: runs the built game under
# Xvfb for 20 s (or $1 seconds) with the shipped data and prints GNU time's CPU share.
# Needs Xvfb and GNU time (Debian packages xvfb and time).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
game="$PWD/build/wordfell"
[ -x "$game" ] || { echo "build the game first (scripts/build.sh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time: apt-get install time" >&2; exit 1; }

run_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$run_dir"' EXIT
cp -r data/dat "$run_dir/dat"
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
cd "$run_dir"
DISPLAY=":$display" SDL_AUDIODRIVER=dummy timeout -s INT "$seconds" \
  /usr/bin/time -f "idle on the title for %e s: %P of one core, %M KiB peak memory" "$game" \
  2>&1 | grep '^idle' || true

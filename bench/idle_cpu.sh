#!/usr/bin/env bash
# Measures what the game and the X server cost while the game idles with the mouse still: runs
# the built game under Xvfb with the shipped data, brings it to the screen asked for by keys
# (from a new game: title, range, stage-select, records, question, answer), then reads both
# processes' CPU time over $1 seconds (default 20). Needs Xvfb and xdotool (Debian packages xvfb
# and xdotool). WF_GAME names another build of the game.
#   bench/idle_cpu.sh [seconds] [title|range|stage-select|records|question|answer]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
screen=${2:-title}
game="${WF_GAME:-$PWD/build/wordfell}"
[ -x "$game" ] || { echo "build the game first (scripts/build.sh)" >&2; exit 1; }

run_dir=$(mktemp -d)
cleanup() {
  if [ -n "${game_pid:-}" ]; then kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$run_dir"
}
trap cleanup EXIT
cp -r data/dat "$run_dir/dat"
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
export DISPLAY=":$display"
cd "$run_dir"
SDL_AUDIODRIVER=dummy WORDFELL_SCALE=1 XDG_CONFIG_HOME="$run_dir/config" "$game" &
game_pid=$!

# CPU time of a process in clock ticks (user + system).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

window=""
for _ in $(seq 100); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game window did not appear" >&2; exit 1; }
# Each screen is reached from the one before it; the pointer rests in a corner.
keys_for() {
  case "$1" in
    title) ;;
    range) echo Return ;;
    stage-select) echo Return Return ;;
    records) echo Return Return r ;;
    question) echo Return Return Return Return ;;
    answer) echo Return Return Return Return 1 ;;
    *) echo "unknown screen $1" >&2; exit 2 ;;
  esac
}
keys=$(keys_for "$screen")
xdotool mousemove --window "$window" 599 449
first=true
for key in $keys; do
  xdotool key "$key"
  if $first; then
    # The first start builds the merged word file.
    for _ in $(seq 600); do [ -f dat/Marged.txt ] && break; sleep 0.1; done
    first=false
  fi
  sleep 1
done
sleep 2

# Every thread of the game as "id:name ticks", to tell the game's own thread from the
# libraries'.
thread_ticks() {
  for stat in /proc/"$game_pid"/task/*/stat; do
    sed -E 's/^([0-9]+) \(([^)]*)\) .*$/\1:\2/' "$stat" | tr ' ' '_'
    awk '{ print $14 + $15 }' "$stat"
  done | paste - - | sort
}
game_start=$(ticks "$game_pid")
x_start=$(ticks "$xvfb")
threads_start=$(thread_ticks)
sleep "$seconds"
game_end=$(ticks "$game_pid")
x_end=$(ticks "$xvfb")
threads_end=$(thread_ticks)
hz=$(getconf CLK_TCK)
awk -v g=$((game_end - game_start)) -v x=$((x_end - x_start)) -v s="$seconds" -v hz="$hz" \
  -v screen="$screen" 'BEGIN {
    printf "idle on the %s for %d s: game %.1f %%, X server %.1f %% of one core\n",
      screen, s, 100 * g / hz / s, 100 * x / hz / s }'
join <(echo "$threads_start") <(echo "$threads_end") |
  awk -v s="$seconds" -v hz="$hz" '$3 > $2 { printf "  thread %s: %.2f %%\n", $1, 100 * ($3 - $2) / hz / s }'

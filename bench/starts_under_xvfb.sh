#!/usr/bin/env bash
# Starts the built game N times (default 2000) under one Xvfb and sorts every start: a window
# appeared (then SIGTERM ends it), the game ended with a failure status and said why, or the
# game ran on without any window for 10 s (an invisible start). Needs Xvfb and xdotool.
#   bench/starts_under_xvfb.sh [starts]
starts=${1:-2000}
source "$(dirname "$0")/xvfb_game.sh"
run_dir=$work
cp -r data/dat "$run_dir/dat"
cd "$run_dir"

windows=0 failed=0 invisible=0
for ((i = 1; i <= starts; i++)); do
  SDL_AUDIODRIVER=dummy WORDFELL_SCALE=1 XDG_CONFIG_HOME="$run_dir/config" "$game" \
    >"$run_dir/output.txt" 2>&1 &
  game_pid=$!
  outcome=invisible
  for _ in $(seq 200); do
    if xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1; then outcome=window; break; fi
    if ! kill -0 "$game_pid" 2>/dev/null; then outcome=failed; break; fi
    sleep 0.05
  done
  case $outcome in
    window) windows=$((windows + 1)) ;;
    failed) failed=$((failed + 1)); echo "start $i failed: $(tail -n1 "$run_dir/output.txt")" ;;
    invisible) invisible=$((invisible + 1)); echo "start $i: no window after 10 s" ;;
  esac
  kill -TERM "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  rm -f save.dat
done
echo "$starts starts: $windows with a window, $failed ended saying why, $invisible invisible"

# Sourced by the scripts that run the built game under Xvfb (needs Xvfb and xdotool): goes to
# the checkout, checks that the game is built ($game), makes a scratch folder ($work) and starts
# Xvfb on a free display (DISPLAY set, the server's process $xvfb). At exit the game started as
# $game_pid, the server and the folder go.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
game="$PWD/build/wordfell"
[ -x "$game" ] || { echo "build the game first (scripts/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
game_pid=""
end_xvfb_game() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap end_xvfb_game EXIT
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
export DISPLAY=":$display"

#!/usr/bin/env bash
# The built game under Xvfb with one hostile file in place of a shipped one: the title picture
# (read at the start) or the merged word file (read at the title click). For each case prints
# the game's peak memory (VmHWM) against a start with the shipped files, and how long a SIGTERM
# then takes to end it (a box is open in most cases). Needs Xvfb and xdotool; the picture bombs
# are the fuzz seeds in fuzz/corpus/picture_load/.
#   bench/hostile_files_in_game.sh
source "$(dirname "$0")/xvfb_game.sh"
root=$PWD
mkdir "$work/shipped"
cp -r data/dat "$work/shipped/dat"
"$root/build/tools/wordfell-kit" words build "$work/shipped" >/dev/null

kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# case name, file under dat/, kind (shipped | copy:SOURCE | link:TARGET | fifo | huge | text:BYTES)
run_case() {
  local name=$1 file=$2 kind=$3 dir="$work/run"
  rm -rf "$dir"
  cp -r "$work/shipped" "$dir"
  local path="$dir/dat/$file"
  case $kind in
    shipped) ;;
    copy:*) rm -f "$path"; cp "$root/${kind#copy:}" "$path" ;;
    link:*) rm -f "$path"; ln -s "${kind#link:}" "$path" ;;
    fifo) rm -f "$path"; mkfifo "$path" ;;
    huge) rm -f "$path"; truncate -s 1G "$path" ;;
    text:*) printf "${kind#text:}" >"$path" ;;
  esac
  (cd "$dir" && SDL_AUDIODRIVER=dummy WORDFELL_SCALE=1 XDG_CONFIG_HOME="$dir/config" \
    exec "$game" >"$dir/output.txt" 2>&1) &
  game_pid=$!
  local window="" started
  started=$(date +%s%N)
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
  done
  local to_window=$((($(date +%s%N) - started) / 1000000))
  if [ -n "$window" ] && [ "$file" = Marged.txt ]; then
    xdotool mousemove --window "$window" 300 30 click 1
  fi
  sleep 1.5
  local peak
  peak=$(kib "$game_pid" VmHWM || echo "?")
  local stop_began status
  stop_began=$(date +%s%N)
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  printf '%-40s window %5d ms  peak %7s KiB  SIGTERM to exit %4d ms  status %d\n' "$name" \
    "$to_window" "$peak" $((($(date +%s%N) - stop_began) / 1000000)) "$status"
}

run_case "shipped files" title.bmp shipped
run_case "title: 8192 x 8192 24-bit BMP" title.bmp copy:fuzz/corpus/picture_load/bomb_8192_24bit.bmp
run_case "title: 8192 x 8192 RLE8 BMP" title.bmp copy:fuzz/corpus/picture_load/bomb_8192_rle8.bmp
run_case "title: 8192 x 8192 RLE4 BMP" title.bmp copy:fuzz/corpus/picture_load/bomb_8192_rle4.bmp
run_case "title: 8192 x 8192 1-bit BMP" title.bmp copy:fuzz/corpus/picture_load/bomb_8192_1bit.bmp
run_case "title: link to /dev/zero" title.bmp link:/dev/zero
run_case "title: FIFO" title.bmp fifo
run_case "title: 1 GiB file" title.bmp huge
run_case "merged word file: FIFO" Marged.txt fifo
run_case "merged word file: link to /dev/zero" Marged.txt link:/dev/zero
run_case "merged word file: 1 GiB file" Marged.txt huge
run_case "merged word file: UTF-8" Marged.txt 'text:1\tcat\t\xe3\x81\x82\xe3\x81\x84\r\n'

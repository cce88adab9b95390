#!/usr/bin/env bash
# Installs what is missing, builds the game and wordfell-kit, and starts the game in run/,
# which holds the game's data (dat/) and receives its save (save.dat).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
WF_TARGET=wf_programs \
  WF_WHAT="Building the game and wordfell-kit in build/ (the first time takes about 2 minutes)" \
  scripts/build.sh
mkdir -p run/dat
# Shipped data is copied in without overwriting: what the game wrote there (its merged word
# file) and the player's save stay.
cp -rn data/dat/. run/dat/
echo "Starting the game in run/ (save: run/save.dat)"
cd run
exec ../build/wordfell

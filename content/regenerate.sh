#!/bin/sh
# Regenerates the shipped game data from the sources under content/. Each generator has one line.
set -e
cd "$(dirname "$0")/.."
python3 content/words/build.py

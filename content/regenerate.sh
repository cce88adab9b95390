#!/bin/sh
# Regenerates the shipped game data from the sources under content/. Each generator has one line.
set -e
cd "$(dirname "$0")/.."
python3 content/words/build.py
# Pictures, sounds and the story check (needs the packages of content/art/setup.sh).
/usr/bin/python3 content/art/title.py
/usr/bin/python3 content/art/thumbnails.py
/usr/bin/python3 content/art/story_pictures.py
/usr/bin/python3 content/sounds/gen_sounds.py
/usr/bin/python3 content/story/check_story.py
# The encrypted story the game reads (needs wordfell-kit built; KIT names another build of it).
"${KIT:-build/tools/wordfell-kit}" story encrypt content/story/story.txt data/dat/story.c.txt

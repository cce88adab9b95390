#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ and serves it on 127.0.0.1 with a printed
# address. Everything comes from Debian packages: Emscripten, and the C libraries compiled for
# WebAssembly from Debian's source packages (scripts/web-libs.sh, kept in build-web/libs/).
#   scripts/web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8600
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh
# Emscripten's tools need Debian's Node modules also when another Node.js comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
root="$PWD/build-web"
mkdir -p "$root"

# The native tools the site is made with: the text constants, the kit (merged word file, story)
# and the icons.
WF_TARGET="make_texts make_cp932_table wf_installed_data" \
  WF_WHAT="Building the native tools in build/ (the merged word file and the icons)" \
  scripts/build.sh

mapfile -t libs < <(scripts/web-libs.sh)

# The data in the page: dat/ as shipped with the built merged word file, and the fonts cut to
# what the game can show. Staged again only when a source is newer.
stage="$root/data"
sources=(data/dat build/desktop/words/dat/Marged.txt texts tools/web/make_site.py)
if [ ! -f "$stage/stamp" ] || [ -n "$(find "${sources[@]}" -newer "$stage/stamp" -print -quit)" ]; then
  echo "Staging the game data and cutting the fonts…"
  build/tools/wordfell-kit story decrypt data/dat/story.c.txt >"$root/story.txt"
  /usr/bin/python3 tools/web/make_site.py data "$stage" data/dat \
    build/desktop/words/dat/Marged.txt "$root/story.txt" \
    /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/opentype/ipafont-mincho texts
fi

IFS=';'
lib_list="${libs[*]}"
unset IFS
WF_BUILD_DIR="$root/game" WF_TARGET=wordfell \
  WF_WHAT="Building the game for WebAssembly in build-web/game/" \
  scripts/build.sh -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DWF_WERROR=ON -DWF_TESTS=OFF -DWF_BENCHMARKS=OFF \
  -DWF_WEB_LIBS="$lib_list" -DWF_HOST_MAKE_TEXTS="$PWD/build/make_texts" \
  -DWF_HOST_MAKE_CP932_TABLE="$PWD/build/tools/make_cp932_table" \
  -DWF_WEB_DATA_DIR="$stage"

cp /usr/share/doc/fonts-ipafont-gothic/copyright "$root/IPA-fonts-licence.txt"
/usr/bin/python3 tools/web/make_site.py site "$root/site" platform/web/site \
  "$root/game/platform/web" build/desktop/icons LICENSE data/LICENSE-DATA.md data/CREDITS.md \
  "$root/IPA-fonts-licence.txt"
echo "The site is in build-web/site/ ($(du -sh "$root/site" | cut -f1))."
if [ "$serve" -eq 1 ]; then
  exec /usr/bin/python3 scripts/web_server.py "$root/site" --port "$port"
fi

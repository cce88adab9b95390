#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The layers, lowest first:
# the platform interface; the support library; the rules of the game and the script engine;
# the screens; the shell. A platform implementation sees only the interface and the platform's
# shared code; the tools see the rules, the script engine, support and the console platform.
# Only the program entry (shell/main.cpp) names the platform it runs on.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder -> the include prefixes its files may use (besides its own folder and texts.h)
declare -A allowed=(
  [platform/common]="platform/platform.h platform/common/"
  [platform/headless]="platform/platform.h platform/common/"
  [platform/console]="platform/platform.h"
  [platform/sdl]="platform/platform.h platform/common/"
  [platform/web]="platform/platform.h platform/common/ shell/program.h"
  [support]="platform/platform.h platform/common/cp932_decoder.h platform/common/safe_file.h"
  [game]="platform/platform.h platform/common/cp932_decoder.h platform/common/safe_file.h support/"
  [script]="platform/platform.h support/"
  [draw]="platform/platform.h support/ game/ script/"
  [shell]="platform/platform.h platform/common/safe_file.h support/ game/ script/ draw/"
  [tools/kit]="platform/platform.h platform/common/cp932_decoder.h platform/common/file_layout.h platform/console/ support/ game/ script/"
  [tools/icon]="platform/platform.h platform/common/picture_loader.h platform/console/"
)
entry_exceptions="shell/main.cpp:platform/sdl/sdl_platform.h"

status=0
checked=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
      checked=$((checked + 1))
      [ "$header" = "texts.h" ] && continue
      [[ "$header" == "$folder/"* ]] && continue
      ok=false
      for prefix in ${allowed[$folder]}; do
        if [[ "$header" == "$prefix"* ]]; then ok=true; break; fi
      done
      for exception in $entry_exceptions; do
        [ "$file:$header" = "$exception" ] && ok=true
      done
      if ! $ok; then
        echo "$file includes $header, which lies above or beside its layer" >&2
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$folder" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) -print0)
done
if [ "$status" -eq 0 ]; then
  echo "layers: $checked includes checked, none upward"
fi
exit "$status"

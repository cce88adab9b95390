#!/usr/bin/env bash
# Times `wordfell-kit story decrypt` on the largest story file the game reads (9997 lines of 46
# code page 932 bytes, ASCII and hiragana, made with `wordfell-kit story encrypt`) against `cat`
# of the same file. The kit decrypts, checks the check code and converts every line to UTF-8.
#
# Usage: bench/story_decrypt_vs_cat.sh [BUILD_DIR] [RUNS]
# Uses hyperfine when it is installed, otherwise repeated runs timed by the shell.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-40}
kit=$build/tools/wordfell-kit
[ -x "$kit" ] || { echo "no $kit: build the wordfell-kit target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 9997 lines; each hiragana is 3 bytes of UTF-8 and 2 of code page 932.
awk 'BEGIN {
  srand(1234)
  for (n = 0; n < 9997; ++n) {
    line = ""; bytes = 0
    while (bytes < 46) {
      if (bytes <= 44 && rand() < 0.5) { line = line "\343\201\202"; bytes += 2 }
      else { line = line sprintf("%c", 97 + int(rand() * 26)); bytes += 1 }
    }
    print line
  }
}' >"$work/source.txt"
"$kit" story encrypt "$work/source.txt" "$work/story.c.txt" >/dev/null
ls -l "$work/story.c.txt" | awk '{ print "story file: " $5 " bytes" }'

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 3 --runs "$runs" -N \
    --command-name "wordfell-kit story decrypt" "$kit story decrypt $work/story.c.txt" \
    --command-name "cat" "cat $work/story.c.txt" --output=null
else
  for command in "$kit story decrypt $work/story.c.txt" "cat $work/story.c.txt"; do
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do $command >/dev/null; done
    end=$(date +%s%N)
    echo "$command: $(((end - start) / runs / 1000)) µs per run"
  done
fi

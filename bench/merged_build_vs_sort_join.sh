#!/usr/bin/env bash
# Times `wordfell-kit words build` on the shipped word sources against GNU sort and join doing
# the same work: a stable sort of the vocabulary by word, a stable sort of the dictionary's
# (headword, meaning) pairs by headword, and the join of the two that keeps every vocabulary
# word. The inputs are converted for sort and join once, outside the timing: skipped lines
# dropped, the vocabulary as "word TAB level", the dictionary's headword lists expanded into
# one "headword TAB meaning" line per lower-case headword.
#
# The kit also flushes the merged file and its directory entry to disk (fsync) before it counts
# as built, which sort and join do not; a third command adds that flush (coreutils `sync FILE`)
# to sort and join for a like-for-like figure.
#
# Usage: bench/merged_build_vs_sort_join.sh [BUILD_DIR] [RUNS]
# Uses hyperfine when it is installed, otherwise repeated runs timed by the shell.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-40}
kit=$build/tools/wordfell-kit
if [ ! -x "$kit" ]; then
  echo "no $kit: build the wordfell-kit target first" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/data/dat" "$work/"
rm -f "$work/dat/Marged.txt"

export LC_ALL=C
vocabulary=$(find "$work/dat" -name hu0001.txt)
dictionary=$(find "$work/dat" -name PrepTutorEJDIC.txt)
blank='[\001- ]'
awk -v blank="$blank" '{ sub(/\r$/, "") } !/^#/ && $0 != "" { print substr($0, 3) "\t" substr($0, 1, 1) }' \
  "$vocabulary" >"$work/vocabulary.tsv"
awk -F '\t' -v blank="$blank" '
  { sub(/\r$/, "") }
  !/^#/ && $0 != "" {
    meaning = $2
    gsub("^" blank "+|" blank "+$", "", meaning)
    n = split($1, pieces, ",")
    for (i = 1; i <= n; ++i) {
      word = pieces[i]
      gsub("^" blank "+|" blank "+$", "", word)
      if (word ~ /^[a-z]*$/) print word "\t" meaning
    }
  }' "$dictionary" >"$work/pairs.tsv"
no_match=$(printf '★不一致' | iconv -f UTF-8 -t CP932)

cat >"$work/sort_join.sh" <<EOF
export LC_ALL=C
cd "$work"
sort -s -t '	' -k1,1 vocabulary.tsv >vocabulary.sorted
sort -s -t '	' -k1,1 pairs.tsv >pairs.sorted
join -t '	' -a 1 -e '$no_match' -o 1.2,0,2.2 vocabulary.sorted pairs.sorted >joined.txt
EOF
build_words="rm -f '$work/dat/Marged.txt' && '$kit' words build '$work' >/dev/null"
sort_join="sh '$work/sort_join.sh'"
sort_join_sync="sh '$work/sort_join.sh' && sync '$work/joined.txt' '$work'"

echo "inputs: $(wc -l <"$work/vocabulary.tsv") vocabulary words, $(wc -l <"$work/pairs.tsv") dictionary pairs"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 3 --runs "$runs" -n 'wordfell-kit words build' "$build_words" \
    -n 'sort + join' "$sort_join" -n 'sort + join + sync' "$sort_join_sync"
else
  for name in build_words sort_join sort_join_sync; do
    command=${!name}
    TIMEFORMAT="$name: %R s wall, %U s user, %S s system for $runs runs"
    time (for ((i = 0; i < runs; ++i)); do sh -c "$command"; done)
  done
fi
echo "merged file: $(wc -l <"$work/dat/Marged.txt") lines; join output: $(wc -l <"$work/joined.txt") lines"

#!/usr/bin/env bash
# Runs every libFuzzer target for MINUTES minutes each (default 10; decimals allowed) under
# AddressSanitizer and UndefinedBehaviorSanitizer, one after another, and prints per target the
# executions, the inputs added and the coverage at start and end.
# The corpus of each target is kept in fuzz-corpus/<target>/ (not tracked by git) and grows from
# run to run; the committed seeds in fuzz/corpus/<target>/ are read but never written. A crash
# leaves its input in fuzz-corpus/crashes/ and the run's log in fuzz-corpus/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
if ! [[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]]; then
  echo "usage: scripts/fuzz.sh [MINUTES]" >&2
  exit 2
fi
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); print (s < 1 ? 1 : s) }')

scripts/setup.sh
fuzz_dir="$PWD/build-fuzz"
cmake -S . -B "$fuzz_dir" -DWF_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$fuzz_dir" -j "$(nproc)"

kept="$PWD/fuzz-corpus"
mkdir -p "$kept/crashes" "$kept/logs"
failed=()
summary=()
for source in fuzz/*_fuzzer.cpp; do
  name=$(basename "$source" _fuzzer.cpp)
  corpus="$kept/$name"
  log="$kept/logs/$name.log"
  mkdir -p "$corpus"
  echo "== $name: ${seconds} s"
  status=0
  # The memory limits of the CTest runs (fuzz/fuzz_tests.cmake).
  ASAN_OPTIONS=quarantine_size_mb=16 \
  "$fuzz_dir/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=20 \
    -malloc_limit_mb=64 -rss_limit_mb=192 \
    -print_final_stats=1 -artifact_prefix="$kept/crashes/$name-" "$corpus" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  # libFuzzer's status lines: "#N INITED cov: C ft: F corp: ..." and "#N DONE cov: C ft: F ...".
  start=$(grep -m1 -E 'INITED cov: ' "$log" | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/' || true)
  end=$(grep -E '(DONE|pulse|NEW|REDUCE) +cov: ' "$log" | tail -n1 |
    sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/' || true)
  runs=$(grep -m1 'stat::number_of_executed_units:' "$log" | awk '{ print $2 }' || true)
  added=$(grep -m1 'stat::new_units_added:' "$log" | awk '{ print $2 }' || true)
  read -r cov0 ft0 <<<"${start:-? ?}"
  read -r cov1 ft1 <<<"${end:-? ?}"
  line=$(printf '%-14s %12s executions  %6s new inputs  coverage %s -> %s (features %s -> %s)  corpus %s files' \
    "$name" "${runs:-?}" "${added:-?}" "$cov0" "$cov1" "$ft0" "$ft1" "$(ls "$corpus" | wc -l)")
  if [ "$status" -ne 0 ]; then
    line+="  FAILED (status $status, see $log)"
    failed+=("$name")
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]} (inputs in $kept/crashes/)" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, the "fuzz" preset) and runs each for a while from its seeds,
# keeping what it learns in build/fuzz/corpus. Prints the executions of each harness; exits 1
# when any harness found an input that breaks the code (kept in build/fuzz/artifacts).
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# SECONDS is the time of each harness (default 20; 0 runs until stopped with Ctrl+C). Harnesses
# run side by side, FUZZ_JOBS at a time (default: the number of cores). For a long run of all of
# them at once: FUZZ_JOBS=5 scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] &&
  harnesses=(block_set_reader block_set_signer settings_parser settings_store best_results kept_game)
jobs=${FUZZ_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/artifacts" "$out/logs"

# The seeds and the dictionary of a harness; the block-set harnesses also start from the
# shipped sets.
prepare() {
  local harness=$1 corpus=$out/corpus/$1
  mkdir -p "$corpus"
  case $harness in
    block_set_reader|block_set_signer) cp -n fuzz/seeds/block_sets/* data/*.bxs "$corpus/" ;;
    *) cp -n fuzz/seeds/"$harness"/* "$corpus/" ;;
  esac
}
dictionary() {
  case $1 in
    block_set_reader|block_set_signer) echo "-dict=fuzz/dictionaries/block_set.dict" ;;
    settings_parser) echo "-dict=fuzz/dictionaries/settings.dict" ;;
  esac
}

run() {
  local harness=$1 max_len=4096
  # A kept game holds the random generator's whole state: some 7 KiB before its board.
  if [ "$harness" = kept_game ]; then max_len=65536; fi
  # A single input taking over 10 s is a hang; 4 KiB inputs cover every rule of the other formats.
  "$out/fuzz_$harness" -max_total_time="$seconds" -timeout=10 -max_len=$max_len -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$harness-" $(dictionary "$harness") "$out/corpus/$harness" \
    >"$out/logs/$harness.log" 2>&1
}
export -f run dictionary
export out seconds

# The files the harnesses write go to memory where the system offers it.
scratch=$(mktemp -d -p "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" brixel-fuzz-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

for harness in "${harnesses[@]}"; do prepare "$harness"; done
status=0
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' || status=1

for harness in "${harnesses[@]}"; do
  log=$out/logs/$harness.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  corpus=$(find "$out/corpus/$harness" -type f | wc -l)
  if grep -q -E '^==[0-9]+==ERROR|invariant broken|^SUMMARY|deadly signal|Test unit written' "$log"; then
    echo "fuzz $harness: FAILED after ${runs:-?} executions:"
    grep -E -A12 '^==[0-9]+==ERROR|invariant broken|deadly signal' "$log" | head -40
    grep 'Test unit written' "$log"
    status=1
  else
    echo "fuzz $harness: ${runs:-?} executions in ${time:-?} s, corpus of $corpus inputs"
  fi
done
exit $status

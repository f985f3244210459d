#!/usr/bin/env bash
# The soak test at length under the sanitizers: INPUTS random inputs (default 1000000) spread over
# the shipped block sets, one process per set side by side, each printing its rate, then the
# rate of the whole run.
#   scripts/soak.sh [INPUTS]
set -euo pipefail
cd "$(dirname "$0")/.."
inputs=${1:-1000000}
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target core_tests
export BRIXEL_SOAK_INPUTS=$inputs QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
began=$(date +%s.%N)
pids=()
for set in 0 1 2 3 4; do
  build/sanitize/core_tests --gtest_filter="ShippedSets/Soak.RandomPlay/$set" >"$logs/$set.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
ended=$(date +%s.%N)
for set in 0 1 2 3 4; do
  grep '^soak ' "$logs/$set.log" || true
  if grep -q -E 'FAILED|ERROR' "$logs/$set.log"; then grep -v '^\[ *\(RUN\|OK\) ' "$logs/$set.log" | head -40; fi
done
cat "$logs"/*.log | awk -v seconds="$(awk -v a="$began" -v b="$ended" 'BEGIN { print b - a }')" '
  /^soak / { played += $3 }
  END { printf "all sets: %d inputs in %.0f s, %.0f inputs per second\n", played, seconds, played / seconds }'

exit $status

#!/usr/bin/env bash
# The memory a block-set file can cost: the peak resident memory of `brixel-bxs check` (which
# reads a set as the game does) on a tiny set and on the worst files of the size cap, 1 MiB of
# blank lines, of distinct sections and of distinct keys. The method is checked first on a
# program that holds a known 64 MiB. Goal: no file costs more than 32 MiB above the tiny set.
#   bench/block_set_memory.sh [build directory]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target brixel-bxs >/dev/null
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }  # KiB

base=$(peak python3 -c 'pass')
known=$(peak python3 -c 'b = bytearray(64 << 20)')
echo "method: a program holding 64 MiB peaks $(( (known - base) / 1024 )) MiB above its empty self"

cap=$((1024 * 1024))
printf '[GENERAL]\nCount=0\n' >"$folder/tiny.bxs"
head -c $cap /dev/zero | tr '\0' '\n' >"$folder/blank-lines.bxs"
awk -v cap=$cap 'BEGIN { while (n < cap - 16) { l = "[S" i++ "]"; print l; n += length(l) + 1 } }' \
  >"$folder/sections.bxs"
awk -v cap=$cap 'BEGIN { print "[GENERAL]"; while (n < cap - 32) { l = "K" i++ "=1"; print l; n += length(l) + 1 } }' \
  >"$folder/keys.bxs"

tiny=$(peak "$build/brixel-bxs" check "$folder/tiny.bxs" || true)
echo "tiny set: $((tiny / 1024)) MiB"
for file in blank-lines sections keys; do
  kib=$(peak "$build/brixel-bxs" check "$folder/$file.bxs" || true)
  echo "$file ($(stat -c %s "$folder/$file.bxs") bytes): $(( (kib - tiny) / 1024 )) MiB above the tiny set (goal: at most 32)"
done

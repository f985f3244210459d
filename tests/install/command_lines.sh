#!/usr/bin/env bash
# --help and --version of the game, of brixel-bxs and of the designer, and what a wrong command
# line gets: one line on standard error naming the program, and exit status 2. None of it needs a
# display; a command line the designer accepts gets as far as finding none (status 1).
#   command_lines.sh BRIXEL BRIXEL_BXS BRIXEL_DESIGNER VERSION
set -euo pipefail
brixel=$1 bxs=$2 designer=$3 version=$4
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "FAILED: $*" >&2; exit 1; }

# expect STATUS STDOUT_PATTERN STDERR_LINES COMMAND...: the exit status, a grep pattern the
# output must match (empty: no output) and how many lines go to standard error, kept in $err.
expect() {
  local status=$1 pattern=$2 lines=$3
  shift 3
  local out code=0
  out=$("$@" 2>/tmp/command_lines.$$) || code=$?
  err=$(cat /tmp/command_lines.$$)
  rm -f /tmp/command_lines.$$
  [ "$code" -eq "$status" ] || fail "$* exited $code, not $status"
  if [ -n "$pattern" ]; then
    grep -q -- "$pattern" <<<"$out" || fail "$*: no '$pattern' in: $out"
  else
    [ -z "$out" ] || fail "$* printed: $out"
  fi
  [ "$(grep -c . <<<"$err" || true)" -eq "$lines" ] || fail "$* wrote to stderr: $err"
}

for program in "$brixel" "$bxs" "$designer"; do
  name=$(basename "$program")
  expect 0 "^Usage: $name" 0 "$program" --help
  expect 0 "^$name $version\$" 0 "$program" --version
  expect 2 "" 1 "$program" --no-such-option
  grep -qF "see '$name --help'" <<<"$err" || fail "$name --no-such-option: $err"
done
expect 0 "" 0 true
expect 2 "" 1 "$brixel" some-file
expect 2 "" 1 "$brixel" -platform
expect 2 "" 1 "$bxs"
expect 2 "" 1 "$bxs" frobnicate x.bxs
expect 2 "" 1 "$bxs" check
expect 2 "" 1 "$bxs" install --force x.bxs
expect 2 "" 1 "$bxs" list extra
expect 2 "" 1 "$designer" one.bxs two.bxs
expect 2 "" 1 "$designer" -platform
expect 1 "" 1 "$designer" one.bxs
expect 1 "" 1 "$designer" -- -one.bxs
echo "command lines: OK"

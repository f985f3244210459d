#!/usr/bin/env bash
# The game and the designer without a display: one line on standard error, status 1, nothing
# written. Once with no display named at all, once with one that does not answer.
#   no_display.sh PROGRAM...
set -uo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

failed=0
run() {  # run PROGRAM WHAT EXPECTED-REASON ENV...
  local program=$1 what="$(basename "$1"), $2" reason=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" "$@" "$program" >"$home/out" 2>"$home/err"
  local status=$?
  if [ "$status" -ne 1 ] || [ -s "$home/out" ] || [ "$(wc -l <"$home/err")" -ne 1 ] ||
     ! grep -q "^cannot open a display: $reason" "$home/err"; then
    echo "FAIL ($what): status $status, stdout: $(cat "$home/out"), stderr:"
    cat "$home/err"
    failed=1
  fi
  rm -f "$home/out" "$home/err"
  if [ -n "$(ls -A "$home")" ]; then
    echo "FAIL ($what): wrote $(cd "$home" && find . -mindepth 1)"
    failed=1
  fi
}

for program in "$@"; do
  run "$program" "nothing set" "neither DISPLAY nor WAYLAND_DISPLAY is set"
  run "$program" "no X server" "could not connect to display" DISPLAY=:119
done
exit $failed

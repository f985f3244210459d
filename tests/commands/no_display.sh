#!/usr/bin/env bash
# The game without a display: one line on standard error, status 1, nothing written. Once with
# no display named at all, once with one that does not answer.
set -uo pipefail
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

failed=0
run() {  # run WHAT EXPECTED-REASON ENV...
  local what=$1 reason=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" "$@" "$game" >"$home/out" 2>"$home/err"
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

run "nothing set" "neither DISPLAY nor WAYLAND_DISPLAY is set"
run "no X server" "could not connect to display" DISPLAY=:119
exit $failed

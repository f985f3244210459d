#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP close the game as its close box does: status 0, its options and
# window places written, also when a logout sends SIGTERM and SIGHUP together. A message box open
# at the time is answered as cancelled first. The designer closes on a signal as well, and a
# signal that comes later, while the close still waits, ends it at once.
set -uo pipefail
# Job control, so that the programs started in the background do not begin with SIGINT ignored.
set -m
game=$1
designer=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
settings="$home/config/Korvane Software/Mentavio/Brixel.ini"

failed=0
fail() {
  echo "FAIL ($1): $2"
  failed=1
}

start() {  # start PROGRAM ARGS...: runs it in the background as $pid
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$@" 2>"$home/err" &
  pid=$!
}

# Waits up to SECONDS for $pid to end; its status in $status, 255 when it did not end.
ended_within() {
  local tenths=$(($1 * 10))
  while [ "$tenths" -gt 0 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    tenths=$((tenths - 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
    status=255
    return 1
  fi
  wait "$pid"
  status=$?
}

# Empties the home folder for the next program; an argument is a folder to make in it too.
fresh_home() {
  rm -rf "${home:?}"/*
  mkdir -p "$home/runtime" "$@" && chmod 700 "$home/runtime"
}

# expect_end WHAT SECONDS STATUS: $pid ends within SECONDS with STATUS.
expect_end() {
  if ! ended_within "$2"; then
    fail "$1" "still running $2 s later"
  elif [ "$status" -ne "$3" ]; then
    fail "$1" "status $status, not $3: $(cat "$home/err")"
  fi
}

# The game is up once its first game is set up, which writes the settings file.
wait_for_settings() {
  local tenths=150
  while [ "$tenths" -gt 0 ] && ! grep -q "=" "$settings" 2>/dev/null; do
    sleep 0.1
    tenths=$((tenths - 1))
  done
}

for signals in TERM INT HUP "TERM HUP"; do
  signal=${signals// /+}
  fresh_home
  start "$game"
  wait_for_settings
  for each in $signals; do kill -"$each" "$pid"; done
  expect_end "SIG$signal" 5 0
  for value in Sound Music Next Left Top TWVis; do
    grep -q "^$value=" "$settings" || fail "SIG$signal" "$value not in the settings file: $(cat "$settings")"
  done
done

# A settings file that cannot be read (a folder in its place) is told of in a message box at the
# start, which the close request answers; the time allowed for the box to come up is a guess.
fresh_home "$settings"
start "$game"
sleep 2
kill -TERM "$pid"
expect_end "SIGTERM over a message box" 5 0

# The designer: a signal closes its window. A file it cannot open is told of in a message box,
# which waits for its answer and the first signal with it; one more, a while later, ends the
# designer all the same.
fresh_home
start "$designer"
sleep 2
kill -TERM "$pid"
expect_end "designer, SIGTERM" 5 0
start "$designer" "$home/missing.bxs"
sleep 2
kill -TERM "$pid"
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "designer, a signal over a message box" "ended without the box's answer"
kill -TERM "$pid"
expect_end "designer, two signals over a message box" 2 $((128 + 15))
exit $failed

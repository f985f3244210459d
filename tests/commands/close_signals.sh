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
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$@" 2>"$home/err" &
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
  rm -rf "${home:?}"/*
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  start "$game"
  wait_for_settings
  for each in $signals; do kill -"$each" "$pid"; done
  if ! ended_within 5; then
    fail "SIG$signal" "still running 5 s later"
  elif [ "$status" -ne 0 ]; then
    fail "SIG$signal" "status $status: $(cat "$home/err")"
  fi
  for value in Sound Music Next Left Top TWVis; do
    grep -q "^$value=" "$settings" || fail "SIG$signal" "$value not in the settings file: $(cat "$settings")"
  done
done

# A settings file that cannot be read (a folder in its place) is told of in a message box at the
# start, which the close request answers; the time allowed for the box to come up is a guess.
rm -rf "${home:?}"/*
mkdir -p "$settings" "$home/runtime" && chmod 700 "$home/runtime"
start "$game"
sleep 2
kill -TERM "$pid"
if ! ended_within 5; then
  fail "SIGTERM over a message box" "still running 5 s later"
elif [ "$status" -ne 0 ]; then
  fail "SIGTERM over a message box" "status $status: $(cat "$home/err")"
fi

# The designer: a signal closes its window. A file it cannot open is told of in a message box,
# which waits for its answer and the first signal with it; one more, a while later, ends the
# designer all the same.
rm -rf "${home:?}"/*
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
start "$designer"
sleep 2
kill -TERM "$pid"
if ! ended_within 5; then
  fail "designer, SIGTERM" "still running 5 s later"
elif [ "$status" -ne 0 ]; then
  fail "designer, SIGTERM" "status $status: $(cat "$home/err")"
fi
start "$designer" "$home/missing.bxs"
sleep 2
kill -TERM "$pid"
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "designer, a signal over a message box" "ended without the box's answer"
kill -TERM "$pid"
if ! ended_within 2; then
  fail "designer, two signals over a message box" "still running 2 s later"
elif [ "$status" -ne $((128 + 15)) ]; then
  fail "designer, two signals over a message box" "status $status, not ended by SIGTERM"
fi
exit $failed

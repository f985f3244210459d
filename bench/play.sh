#!/usr/bin/env bash
# What playing costs: CPU time and context switches of all the game's threads over 10 s of play
# with a key pressed 4 times a second, with the music off and on, on a private X server; then
# the same 10 s once the game is paused, and once a game is over and the next waits for Space. Context switches are listed by
# thread name, so that a helper thread woken by painting shows up by its name ("Thread (pooled)"
# is Qt's thread pool).
# It runs at each size of BENCH_SIZES (default "100 200": the windows at 100 % and at 200 %, as
# the stored Zoom setting starts them) and prints each.
#   bench/play.sh [build directory]      (default build/release)
#   BENCH_DISPLAY=:58 chooses the X display number.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
source bench/common.sh
[ -n "$size" ] || run_at_each_size "$@"
cmake --build "$build" --target brixel >/dev/null

seconds=10
start_private_display :58
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio"
mkdir -p "$settings"

# Prints "switches by thread name, CPU ticks" for what happens while the given command runs.
costs_of() {
    local pid=$1 before=$scratch/before after=$scratch/after ticks
    shift
    thread_switches "$pid" >"$before"
    ticks=$(cpu_ticks "$pid")
    "$@"
    thread_switches "$pid" >"$after"
    ticks=$(( $(cpu_ticks "$pid") - ticks ))
    local total
    total=$(switches_between "$before" "$after" | awk '$1 != "ended-threads" {s += $2} END {print s + 0}')
    printf '%6s context switches, %4s CPU ticks   ' "$total" "$ticks"
    switches_between "$before" "$after" | sort -k2 -nr | awk '$2 != 0 {printf "%s %s  ", $1, $2} END {print ""}'
}

# Ten seconds of keys, 4 a second: moves and turns, as a player steers a falling figure.
play_keys() {
    local keys=() moves=(Left Right Up Down Left Right Down Up)
    for i in $(seq $((seconds * 4))); do keys+=("${moves[i % 8]}"); done
    xdotool key --delay 250 "${keys[@]}"
}

# A game on the smallest board, left to fall until it is over: the game has ended once nothing
# of it has run for five seconds, which the falling figure never allows. Without a line the
# score is no best result, and the next game waits for Space.
game_over_session() {
    { printf 'Music=0\nSound=1\nBHeight=6\n'; stored_size; } >"$settings/Brixel.ini"
    "$build/brixel" >/dev/null 2>&1 &
    local pid=$! window
    window=$(xdotool search --sync --onlyvisible --name '^Brixel$' | head -1)
    wait_until_settled "$pid" >/dev/null
    xdotool windowfocus --sync "$window" key space
    wait_until_settled "$pid" 50 120 >/dev/null
    printf '  game over, waiting  ' && costs_of "$pid" sleep "$seconds"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

session() {  # music setting 0 or 1
    { printf 'Music=%s\nSound=1\n' "$1"; stored_size; } >"$settings/Brixel.ini"
    "$build/brixel" >/dev/null 2>&1 &
    local pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Brixel$' | head -1)
    wait_until_settled "$pid" >/dev/null
    xdotool windowfocus --sync "$window"
    xdotool key space
    printf '  music %-3s play   ' "$([ "$1" = 1 ] && echo on || echo off)"
    costs_of "$pid" play_keys
    xdotool key F3
    wait_until_settled "$pid" >/dev/null
    printf '            paused ' && costs_of "$pid" sleep "$seconds"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "Play at $size % on $DISPLAY, $seconds s each, all threads (goals: no pooled-thread wake-ups while"
echo "playing; 0 context switches and 0 CPU while paused and once the game is over)"
session 0
session 1
game_over_session

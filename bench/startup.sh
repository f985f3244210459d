#!/usr/bin/env bash
# Start-up time to the first mapped main window and resident memory once idle, for the game and
# for a bare Qt window of the same size, on a private X server. Also counts the context switches
# of the idle game over a few seconds: waiting for Space, it should make none.
#   bench/startup.sh [build directory]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target brixel bare_window >/dev/null
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

display=:57
Xvfb $display -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 0.5
export DISPLAY=$display XDG_CONFIG_HOME=$(mktemp -d) SDL_AUDIODRIVER=dummy

measure() {  # program, window title
    local best=999999 rss=0
    for run in 1 2 3 4 5; do
        local start=$(date +%s%N)
        "$1" >/dev/null 2>&1 &
        local pid=$!
        xdotool search --sync --onlyvisible --name "$2" >/dev/null
        local ms=$(( ($(date +%s%N) - start) / 1000000 ))
        (( ms < best )) && best=$ms
        sleep 1
        rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
        if [ "$run" = 5 ] && [ "$2" = "^Brixel$" ]; then
            local before=$(cat /proc/$pid/task/*/status | awk '/voluntary_ctxt_switches/ {s+=$2} END {print s}')
            sleep 3
            local after=$(cat /proc/$pid/task/*/status | awk '/voluntary_ctxt_switches/ {s+=$2} END {print s}')
            echo "idle context switches of all threads over 3 s: $((after - before))"
        fi
        kill $pid; wait $pid 2>/dev/null || true
    done
    echo "$(basename "$1"): first window after ${best} ms (best of 5), resident $((rss / 1024)) MiB"
}
measure "$build/bare_window" "^Bare$"
measure "$build/brixel" "^Brixel$"

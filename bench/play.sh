#!/usr/bin/env bash
# What playing costs, on a private X server: the context switches and CPU time of all the game's
# threads (those that start or end in the window included) over 10 s of play from Space on, with
# a key pressed 4 times a second, with the music off and then on; the threads that ran; resident
# memory at the end of play; the same 10 s once the game is paused; and 10 s once a game on the smallest board
# has fallen until it is over and the next waits for Space. In that last window Qt's pixmap
# cache timer wakes the window thread once, after the game-over panel's pictures: what is
# measured there is the wait that follows a game over, and its goal allows that one switch.
# Every round measures each state anew; the figures are the median and range of the rounds.
#
# Before each window the game's own pixels show that it is in the state measured (a falling
# figure, the pause panel, the game-over panel and then the start panel), the sound goes to SDL's
# disk driver so that the music-on window can be checked to have sounded, and a figure that
# cannot be measured ends the run with FAIL. Every goal is printed beside its figure:
#   threads in play      the window thread, the audio worker, SDL's audio thread, two others
#   music's cost         at most +40 ms CPU and +200 switches per 10 s over music off
#   memory               in play with music at most 20 MiB above a bare Qt window
#   paused               0 switches, 0 CPU
#   after a game over    at most 1 switch, in the window thread
# The method is checked against a known quantity first (thread_activity --check).
# It runs at each size of BENCH_SIZES (default "100 200": the windows at 100 % and at 200 %, as
# the stored Zoom setting starts them), against the yardstick at the same size, and prints each.
#   bench/play.sh [build directory] [rounds]      (default build/release, 3 rounds)
#   BENCH_DISPLAY=:58 chooses the X display number; BENCH_GAME=path measures another build of
#   the game (its data files beside it, as in a build directory).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
game=${BENCH_GAME:-$build/brixel}
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
source bench/common.sh
[ -n "$size" ] || run_at_each_size "$@"
cmake --build "$build" --target brixel bare_window thread_activity game_screen >/dev/null

seconds=10
start_private_display :58
export SDL_AUDIODRIVER=disk
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio"
mkdir -p "$settings"

# Starts the program with the given settings (and the size measured) and the given window name;
# sets $pid and $window.
start_program() {  # program settings name
    { printf '%b' "$2"; stored_size; } >"$settings/Brixel.ini"
    # Each session begins a new game: the game the last one was stopped in is not resumed.
    rm -rf "$XDG_STATE_HOME/Brixel"
    rm -f "$scratch/recording"
    SDL_DISKAUDIOFILE=$scratch/recording "$1" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$3\$" | head -1) ||
        unmeasured "$3" "no window of that name within 20 s"
    wait_until_settled "$pid" >/dev/null
}

stop_program() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

check_screen() {  # state seconds [caption file]: the game must show it
    "$build/game_screen" "$window" "$@" >"$scratch/screen" || unmeasured "the game's $1 state" "$(cat "$scratch/screen")"
}

# Appends "switches cpu_ms threads others window_thread_switches" for the window to the file and
# keeps thread_activity's lines in FILE.threads; the command runs meanwhile.
measure() {  # file command...
    local file=$1
    shift
    "$build/thread_activity" "$pid" "$seconds" >"$file.threads" &
    local activity=$!
    "$@"
    wait "$activity" || unmeasured "${file##*/}" "$(sed 's/^unmeasured //' "$file.threads")"
    # The window thread, the audio worker (one of the threads of the program's own name, which
    # every thread it does not name carries) and SDL's audio thread (one at a time, named for the
    # device it plays) are not "others".
    awk '$1 == "total" {total = $2 " " $3 " " $4}
         $1 == "thread" && $2 ~ /^main:/ {main = $3}
         $1 == "thread" && $2 == "brixel" && unnamed++ {others++}
         $1 == "thread" && $2 !~ /^main:/ && $2 != "brixel" && $2 !~ /^SDLAudioP/ {others++}
         END {print total, others + 0, main + 0}' "$file.threads" >>"$file"
}

# Ten seconds of keys, 4 a second: moves and turns, as a player steers a falling figure.
play_keys() {
    local keys=() moves=(Left Right Up Down Left Right Down Up)
    for i in $(seq $((seconds * 4))); do keys+=("${moves[i % 8]}"); done
    xdotool key --delay 250 "${keys[@]}"
}

start_and_play() {
    xdotool key space
    check_screen falling 5
    play_keys
}

# Blocks of 0.1 s of the last 10 s of the recording that hold sound (above -60 dBFS), of 100.
sounding_blocks() {
    [ -f "$scratch/recording" ] || { echo 0; return; }
    tail -c $((seconds * 44100 * 8)) "$scratch/recording" | od -An -v -f -w8 |
        awk '{s += $1 * $1; n++; if (n == 4410) {if (s / n > 1e-6) loud++; s = 0; n = 0}} END {print loud + 0}'
}

session() {  # music setting 0 or 1
    local name=$([ "$1" = 1 ] && echo on || echo off)
    start_program "$game" "Music=$1\nSound=1\n" Brixel
    check_screen start 10 "$scratch/caption"
    xdotool windowfocus --sync "$window"
    # The window opens at Space: the music and its threads start there.
    measure "$scratch/$name.play" start_and_play
    resident_kib "$pid" >>"$scratch/$name.rss"
    if [ "$1" = 1 ]; then
        local heard
        heard=$(sounding_blocks)
        ((heard >= 95)) || unmeasured "music's cost" "the music did not sound through the music-on window (sound in $heard of its 100 tenths of a second)"
    fi
    xdotool key F3
    check_screen paused 5 "$scratch/caption"
    wait_until_settled "$pid" >/dev/null
    measure "$scratch/$name.paused" sleep "$seconds"
    stop_program
}

# A game on the smallest board, left to fall until it is over; without a line its score is no
# best result, and the next game waits for Space.
game_over_session() {
    start_program "$game" 'Music=0\nSound=1\nBHeight=6\n' Brixel
    check_screen start 10
    xdotool windowfocus --sync "$window" key space
    check_screen falling 5
    check_screen game-over 120
    check_screen start 5
    wait_until_settled "$pid" >/dev/null
    measure "$scratch/over" sleep "$seconds"
    stop_program
}

bare_session() {
    start_program "$build/bare_window" "" Bare
    resident_kib "$pid" >>"$scratch/bare.rss"
    stop_program
}

echo "Play at $size % on $DISPLAY, $seconds s windows, $rounds rounds; median [min-max]"
"$build/thread_activity" --check | sed 's/^/  method: /' | tee "$scratch/check"
grep -q PASS "$scratch/check" || exit 1
for round in $(seq "$rounds"); do
    session 0
    session 1
    game_over_session
    bare_session
done

column() { awk -v c="$2" '{print $c}' "$scratch/$1"; }
threads_of() { awk '$1 == "thread" {printf "%s%s %s", sep, $2, $3; sep = ", "} END {print ""}' "$scratch/$1.threads"; }
for name in off on; do
    echo "  music $name, play:   $(column "$name.play" 1 | summary) switches, $(column "$name.play" 2 | summary) ms CPU"
    echo "    threads $(column "$name.play" 3 | summary), others than the window thread, the audio worker and SDL's audio thread $(column "$name.play" 4 | summary)"
    echo "      last round: $(threads_of "$name.play")"
    most=$(column "$name.play" 4 | sort -n | tail -1)
    echo "    goal: at most 2 others in every round                         $(verdict "$most <= 2")"
    echo "    resident memory at the end of play $(column "$name.rss" 1 | kib_to_mib | summary) MiB"
    echo "  music $name, paused: $(column "$name.paused" 1 | summary) switches, $(column "$name.paused" 2 | summary) ms CPU"
    most_switches=$(column "$name.paused" 1 | sort -n | tail -1)
    most_cpu=$(column "$name.paused" 2 | sort -n | tail -1)
    echo "    goal: 0 and 0 in every round                                  $(verdict "$most_switches == 0 && $most_cpu == 0")"
done
paste -d' ' "$scratch/on.play" "$scratch/off.play" | awk '{print $2 - $7}' >"$scratch/added_cpu"
paste -d' ' "$scratch/on.play" "$scratch/off.play" | awk '{print $1 - $6}' >"$scratch/added_switches"
added_cpu=$(median <"$scratch/added_cpu")
added_switches=$(median <"$scratch/added_switches")
echo "  music's cost in play, on less off in each round: +$(summary <"$scratch/added_cpu") ms CPU, +$(summary <"$scratch/added_switches") switches"
echo "    goal: at most +40 ms CPU                                      $(verdict "$added_cpu <= 40")"
echo "    goal: at most +200 switches                                   $(verdict "$added_switches <= 200")"
bare_rss=$(median <"$scratch/bare.rss")
on_rss=$(median <"$scratch/on.rss")
extra=$(awk -v a="$on_rss" -v b="$bare_rss" 'BEGIN {printf "%.1f", (a - b) / 1024}')
echo "  memory in play with music $(kib_to_mib <<<"$on_rss") MiB, bare Qt $(column bare.rss 1 | kib_to_mib | summary) MiB: +$extra MiB"
echo "    goal: at most +20 MiB                                         $(verdict "$extra <= 20")"
echo "  after a game over, waiting: $(column over 1 | summary) switches ($(column over 5 | summary) in the window thread), $(column over 2 | summary) ms CPU"
echo "      last round: $(threads_of over)"
worst=$(paste -d' ' <(column over 1) <(column over 5) | awk '$1 > 1 || $1 != $2 {bad = 1} END {print bad + 0}')
echo "    goal: at most 1 switch, in the window thread, in every round  $(verdict "$worst == 0")"
end_with_verdicts

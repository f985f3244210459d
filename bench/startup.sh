#!/usr/bin/env bash
# Start-up of the game against a bare Qt window with a menu bar, side by side on a private X
# server: the time to the first painted frame (the screen is polled every millisecond), resident
# memory once start-up work has settled, and what the settled game does while it waits for Space
# (context switches and CPU time of all its threads, those that start or end meanwhile
# included, over 10 s), in every round. Runs are interleaved so that both programs meet the same
# machine load. Before the idle window the game must show its start panel (told from its pixels)
# and hold its sound (the synthesiser loaded); a figure that cannot be measured ends the run with
# FAIL. The method is checked against known quantities: the bare window once more, told to sleep
# a known time before it shows, and a process of known thread activity.
# Goals: first paint at most 1.25 times the bare window's, memory at most 15 MiB above it, no
# switch and no CPU while waiting; the run exits non-zero when one is not met.
# It runs at each size of BENCH_SIZES (default "100 200": the windows at 100 % and at 200 %, as
# the stored Zoom setting starts them), against the yardstick at the same size, and prints each.
#   bench/startup.sh [build directory] [runs]      (default build/release, 15 runs)
#   BENCH_DISPLAY=:57 chooses the X display number; BENCH_GAME=path measures another build of
#   the game against the same yardstick (an older one, say; its data files must lie beside it,
#   as in a build directory).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
game=${BENCH_GAME:-$build/brixel}
(( runs >= 5 )) || { echo "at least 5 runs" >&2; exit 1; }
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
source bench/common.sh
[ -n "$size" ] || run_at_each_size "$@"
cmake --build "$build" --target brixel bare_window first_paint thread_activity game_screen >/dev/null

known_delay=200      # ms the yardstick sleeps in the method check
poll_ms=1            # screen polling step
idle_seconds=10
# A frame counts as painted when half the main window's area has changed on the screen.
painted_pixels=$(( (292 * size / 100) * (357 * size / 100) / 2 ))

start_private_display :57
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio"
mkdir -p "$settings"
stored_size >"$settings/Brixel.ini"

# One start: first paint, then the settled figures; with "idle" also the idle window, in which
# the game must wait for Space with its sound.
#   start_once NAME PROGRAM [idle]
# appends "ms mean_gap largest_gap settle_ms rss_kib cpu_ms" to NAME and, with "idle",
# "switches cpu_ms threads" to NAME.idle
start_once() {
    local name=$1 program=$2 idle=${3:-}
    local pid ms mean largest cpu
    read -r pid ms mean largest cpu < <("$build/first_paint" "$painted_pixels" "$poll_ms" "$program" || true)
    [ -n "${pid:-}" ] || unmeasured "the first paint of $program" "first_paint could not start it"
    if [ "$ms" = -1 ]; then
        kill "$pid"
        unmeasured "the first paint of $program" "nothing painted within 20 s"
    fi
    local settled rss
    settled=$(wait_until_settled "$pid")
    rss=$(resident_kib "$pid")
    [ -n "$rss" ] || unmeasured "the memory of $program" "it ended as it started"
    echo "$ms $mean $largest $settled $rss $cpu" >>"$scratch/$name"
    if [ -n "$idle" ]; then
        if [ "$name" = brixel ]; then
            local window
            window=$(xdotool search --onlyvisible --pid "$pid" | head -1)
            "$build/game_screen" "${window:-0}" start 5 >"$scratch/screen" ||
                unmeasured "waiting for Space" "$(cat "$scratch/screen")"
            grep -q libfluidsynth "/proc/$pid/maps" ||
                unmeasured "the start-up of the game" "it started without its sound (no synthesiser in the process)"
        fi
        "$build/thread_activity" "$pid" "$idle_seconds" >"$scratch/activity" ||
            unmeasured "waiting for Space" "$(sed 's/^unmeasured //' "$scratch/activity")"
        awk '$1 == "total" {print $2, $3, $4}' "$scratch/activity" >>"$scratch/$name.idle"
    fi
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

echo "Start-up at $size %, $runs interleaved runs each on $DISPLAY; median [min-max]"
"$build/thread_activity" --check | sed 's/^/  method: /' | tee "$scratch/check"
grep -q PASS "$scratch/check" || exit 1
# A first start of each warms the file cache; the game's settings already hold the size.
start_once warmup "$build/bare_window"
start_once warmup "$game"
for run in $(seq "$runs"); do
    # The bare window's idle figures are the yardstick, taken once.
    start_once bare "$build/bare_window" "$([ "$run" = "$runs" ] && echo idle || true)"
    start_once brixel "$game" idle
    BARE_DELAY_MS=$known_delay start_once delayed "$build/bare_window"
done

column() { awk -v c="$2" '{print $c}' "$scratch/$1"; }
bare_ms=$(column bare 1 | median); brixel_ms=$(column brixel 1 | median)
bare_rss=$(column bare 5 | median); brixel_rss=$(column brixel 5 | median)
read -r bare_switches bare_cpu _ <"$scratch/bare.idle"
most_switches=$(awk '{print $1}' "$scratch/brixel.idle" | sort -n | tail -1)
most_cpu=$(awk '{print $2}' "$scratch/brixel.idle" | sort -n | tail -1)
gaps=$(cat "$scratch/bare" "$scratch/brixel" "$scratch/delayed" | awk '{print $2}' | median)
largest=$(cat "$scratch/bare" "$scratch/brixel" "$scratch/delayed" | awk '{print $3}' | sort -n | tail -1)

ratio=$(awk -v a="$brixel_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}')
extra_mib=$(awk -v a="$brixel_rss" -v b="$bare_rss" 'BEGIN {printf "%.1f", (a - b) / 1024}')
# Each delayed start against the plain one of the same round, which met the same load.
measured_delay=$(paste -d' ' <(column delayed 1) <(column bare 1) | awk '{print $1 - $2}' | median |
                 awk '{printf "%.0f", $1}')

printf '  first painted frame   bare Qt %s ms   Brixel %s ms\n' \
    "$(column bare 1 | summary)" "$(column brixel 1 | summary)"
printf '  ratio %s            goal <= 1.25       %s\n' "$ratio" "$(verdict "$ratio <= 1.25")"
printf '  CPU time of all threads until then   bare Qt %s ms   Brixel %s ms   ratio %s\n' \
    "$(column bare 6 | summary)" "$(column brixel 6 | summary)" \
    "$(awk -v a="$(column brixel 6 | median)" -v b="$(column bare 6 | median)" 'BEGIN {printf "%.2f", a / b}')"
printf '  resident memory once settled   bare Qt %s MiB   Brixel %s MiB\n' \
    "$(column bare 5 | kib_to_mib | summary)" "$(column brixel 5 | kib_to_mib | summary)"
printf '  difference +%s MiB     goal <= +15 MiB    %s\n' "$extra_mib" "$(verdict "$extra_mib <= 15")"
printf '  start-up work settled after first paint   bare Qt %s ms   Brixel %s ms\n' \
    "$(column bare 4 | summary)" "$(column brixel 4 | summary)"
printf '  waiting for Space, %s s once settled, every run: %s context switches, %s ms CPU, %s threads\n' \
    "$idle_seconds" "$(column brixel.idle 1 | summary)" "$(column brixel.idle 2 | summary)" "$(column brixel.idle 3 | summary)"
printf '                        goal 0 and 0 in every run   %s   (bare Qt: %s and %s ms)\n' \
    "$(verdict "$most_switches == 0 && $most_cpu == 0")" "$bare_switches" "$bare_cpu"
echo "Method"
tolerance=$(( known_delay / 10 ))
printf '  bare Qt told to sleep %s ms before showing: +%s ms later   expected %s +- %s    %s\n' \
    "$known_delay" "$measured_delay" "$known_delay" "$tolerance" \
    "$(verdict "$measured_delay >= $known_delay - $tolerance && $measured_delay <= $known_delay + $tolerance")"
printf '  screen polled every %s ms: median gap between polls %s ms, largest %s ms\n' \
    "$poll_ms" "$gaps" "$largest"
end_with_verdicts

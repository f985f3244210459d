#!/usr/bin/env bash
# Start-up of the game against a bare Qt window with a menu bar, side by side on a private X
# server: the time to the first painted frame (the screen is polled every millisecond), resident
# memory once start-up work has settled, and what the settled game does while it waits for Space
# (context switches of all its threads and CPU time over 10 s). Runs are interleaved so that both
# programs meet the same machine load. The method is checked against a known quantity: the bare
# window once more, told to sleep a known time before it shows.
# It runs at each size of BENCH_SIZES (default "100 200": the windows at 100 % and at 200 %, as
# the stored Zoom setting starts them), the yardstick at the same size, and prints each.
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
command -v Xvfb >/dev/null || { echo "needs Xvfb (package xvfb)" >&2; exit 1; }
source bench/common.sh
[ -n "$size" ] || run_at_each_size "$@"
cmake --build "$build" --target brixel bare_window first_paint >/dev/null

known_delay=200      # ms the yardstick sleeps in the method check
poll_ms=1            # screen polling step
idle_seconds=10
# A frame counts as painted when half the main window's area has changed on the screen.
painted_pixels=$(( (292 * size / 100) * (357 * size / 100) / 2 ))

start_private_display :57
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio"
mkdir -p "$settings"
stored_size >"$settings/Brixel.ini"

# One start: first paint, then the settled figures; with "idle" also the idle window.
#   start_once NAME IDLE PROGRAM [ARGUMENTS...]      (IDLE "idle" or empty)
# appends "ms mean_gap largest_gap settle_ms rss_kib cpu_ms" to NAME
start_once() {
    local name=$1 idle=$2
    shift 2
    local pid ms mean largest cpu
    read -r pid ms mean largest cpu < <("$build/first_paint" "$painted_pixels" "$poll_ms" "$@")
    local settled
    settled=$(wait_until_settled "$pid")
    echo "$ms $mean $largest $settled $(resident_kib "$pid") $cpu" >>"$scratch/$name"
    if [ -n "$idle" ]; then
        idle_figures "$pid" "$idle_seconds" >"$scratch/$name.idle"
    fi
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

# A first start of each warms the file cache; the game's settings already hold the size.
start_once warmup "" "$build/bare_window" "$size"
start_once warmup "" "$game"
for run in $(seq "$runs"); do
    last=$([ "$run" = "$runs" ] && echo idle || true)
    start_once bare "$last" "$build/bare_window" "$size"
    start_once brixel "$last" "$game"
    BARE_DELAY_MS=$known_delay start_once delayed "" "$build/bare_window" "$size"
done

column() { awk -v c="$2" '{print $c}' "$scratch/$1"; }
bare_ms=$(column bare 1 | median); brixel_ms=$(column brixel 1 | median)
bare_rss=$(column bare 5 | median); brixel_rss=$(column brixel 5 | median)
read -r idle_switches idle_ticks idle_threads <"$scratch/brixel.idle"
read -r bare_switches bare_ticks _ <"$scratch/bare.idle"
gaps=$(cat "$scratch/bare" "$scratch/brixel" "$scratch/delayed" | awk '{print $2}' | median)
largest=$(cat "$scratch/bare" "$scratch/brixel" "$scratch/delayed" | awk '{print $3}' | sort -n | tail -1)

ratio=$(awk -v a="$brixel_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}')
extra_mib=$(awk -v a="$brixel_rss" -v b="$bare_rss" 'BEGIN {printf "%.1f", (a - b) / 1024}')
# Each delayed start against the plain one of the same round, which met the same load.
measured_delay=$(paste -d' ' <(column delayed 1) <(column bare 1) | awk '{print $1 - $2}' | median |
                 awk '{printf "%.0f", $1}')
verdict() { awk "BEGIN {exit !($1)}" && echo PASS || echo FAIL; }

echo "Start-up at $size %, $runs interleaved runs each on $DISPLAY; median [min-max]"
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
printf '  waiting for Space, %s s once settled: %s context switches (%s threads), %s CPU ticks\n' \
    "$idle_seconds" "$idle_switches" "$idle_threads" "$idle_ticks"
printf '                        goal 0 and 0        %s   (bare Qt: %s and %s)\n' \
    "$(verdict "$idle_switches == 0 && $idle_ticks == 0")" "$bare_switches" "$bare_ticks"
echo "Method"
tolerance=$(( known_delay / 10 ))
printf '  bare Qt told to sleep %s ms before showing: +%s ms later   expected %s +- %s    %s\n' \
    "$known_delay" "$measured_delay" "$known_delay" "$tolerance" \
    "$(verdict "$measured_delay >= $known_delay - $tolerance && $measured_delay <= $known_delay + $tolerance")"
printf '  screen polled every %s ms: median gap between polls %s ms, largest %s ms\n' \
    "$poll_ms" "$gaps" "$largest"

# What the benchmarks share: their private X display and settings, the sizes they run the game
# at, what they read of a running process from /proc, the statistics they print and their
# verdicts. Sourced by startup.sh and play.sh.

# The size of the game's windows one run of a benchmark measures, in percent; the benchmark runs
# once for each size of BENCH_SIZES ("100 200" unless set), each on a display of its own, and
# fails when one of them fails.
size=${BENCH_SIZE:-}
run_at_each_size() {
    local each status=0
    for each in ${BENCH_SIZES:-100 200}; do
        BENCH_SIZE=$each "$0" "$@" || status=1
    done
    exit $status
}

# The settings line that starts the game at the size measured.
stored_size() { printf 'Zoom=%s\n' "$size"; }

# Starts Xvfb on the display (BENCH_DISPLAY or the given default) with throw-away settings and
# data folders under $scratch; both go when the script ends. The server does not reset when its
# last client leaves: a program started during a reset could not open the display. The screen is
# 640 x 480 at 100 % and grows with the size measured, so that the windows fit on it alike.
start_private_display() {
    local display=${BENCH_DISPLAY:-$1}
    Xvfb "$display" -screen 0 $((640 * size / 100))x$((480 * size / 100))x24 -br -noreset -nolisten tcp \
        >/dev/null 2>&1 &
    xvfb=$!
    scratch=$(mktemp -d)
    trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
    export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
    export XDG_STATE_HOME=$scratch/state
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# CPU time of the whole process, all threads (also those that ended), in clock ticks.
cpu_ticks() {
    # The command name may hold spaces: the fields after its closing parenthesis are fixed.
    sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

resident_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# "tid name switches" for every thread of the process, voluntary and involuntary switches added.
thread_switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" -v name="$(tr ' ' _ 2>/dev/null <"$task/comm")" \
            '/ctxt_switches/ {s += $2} END {if (NR) print tid, name, s}' "$task/status" 2>/dev/null || true
    done
}

# Waits until the process has made no context switch and used no CPU for half a second (or the
# given tenths of a second), at most 10 s (or the given seconds); prints how long that took in
# ms (the quiet time not counted).
#   wait_until_settled PID [QUIET_TENTHS] [MOST_SECONDS]
wait_until_settled() {
    local pid=$1 wanted=${2:-5} most=${3:-10} start quiet=0 last="" now
    start=$(date +%s%N)
    while (( quiet < wanted )); do
        now="$(cpu_ticks "$pid") $(thread_switches "$pid" | awk '{print $1, $3}' | tr '\n' ' ')"
        if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
        (( ($(date +%s%N) - start) / 1000000 < most * 1000 )) || break
        sleep 0.1
    done
    echo $(( ($(date +%s%N) - start) / 1000000 - quiet * 100 ))
}

# A figure that could not be measured ends the run.
unmeasured() {  # what could not be measured, why
    echo "FAIL: $1 could not be measured: $2"
    exit 1
}

# PASS or FAIL for an awk condition. It runs in command substitutions, so the failures are
# counted in a file; end_with_verdicts exits non-zero when there was one.
verdict() { if awk "BEGIN {exit !($1)}"; then echo PASS; else echo FAIL | tee -a "$scratch/failed"; fi; }
end_with_verdicts() { [ ! -s "$scratch/failed" ] || { echo "$(wc -l <"$scratch/failed") goal(s) not met"; exit 1; }; }

median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# "median [min-max]"
summary() { sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                             printf "%s [%s-%s]", m, v[1], v[NR]}'; }
kib_to_mib() { awk '{printf "%.1f\n", $1 / 1024}'; }

# Sourced by the tests that run a program on an X display of their own.
#
# start_virtual_display FOLDER SCREEN starts an Xvfb with one screen of SCREEN (1024x768x24),
# waits until it listens, adds its process id to the caller's array `pids` and exports DISPLAY.
# The display is the first free one of BRIXEL_TEST_DISPLAYS (numbers, for machines where
# display numbers are shared out), else whatever number the server finds free itself. The
# server's output goes to FOLDER/xvfb.log. Returns 1 when no server started within 30 s: a
# loaded machine can take seconds.
#
# No client connects to find out whether the server is up: the server resets whenever its last
# client leaves, and a program connecting just then (a window manager started right after such
# a check) fails to open the display.
start_virtual_display() {
    local folder=$1 screen=$2 n pid
    rm -f "$folder/display"
    if [ -n "${BRIXEL_TEST_DISPLAYS:-}" ]; then
        for n in $BRIXEL_TEST_DISPLAYS; do
            [ -e "/tmp/.X$n-lock" ] && continue
            Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
            pid=$!
            # Up once its lock file names it and its socket is there.
            for _ in $(seq 300); do
                kill -0 "$pid" 2>/dev/null || break
                if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] && [ -S "/tmp/.X11-unix/X$n" ]; then
                    pids+=("$pid")
                    echo "$n" >"$folder/display"
                    break 2
                fi
                sleep 0.1
            done
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        done
    else
        # The server writes its number once it listens; a client that connects from then on
        # waits for it rather than failing.
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
        pids+=($!)
        for _ in $(seq 300); do [ -s "$folder/display" ] && break; sleep 0.1; done
    fi
    [ -s "$folder/display" ] || return 1
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
}

#!/usr/bin/env bash
# The real game under the weston compositor, in both ways a Wayland session runs it:
#   native Wayland (QT_QPA_PLATFORM=wayland): the compositor places the windows, so stored
#     positions are neither applied nor written;
#   XWayland (DISPLAY set, no platform chosen): the game prefers X11 there, so positions are
#     honoured and stored without drift.
# In both, the main window has the keys at start (Alt+G opens its Game menu), a key pressed
# 0.3 s after a dialog closes arrives, Space starts the game without a click and one Alt+F4
# ends it, natively with success. Under XWayland Game Setup also opens centred on the main
# window, at the same place each time, and Alt+F4 ends the game once it has closed.
#
# Usage: weston_test.sh PATH/TO/brixel
# Needs Xvfb, weston (with xwayland.so), Xwayland, qt6-wayland, xdotool and xwd (installed by
# scripts/install-deps.sh) and root or user namespaces: weston's X11 back end runs in an Xvfb,
# which gives it a keyboard, and the whole desktop runs in private mount and network
# namespaces, so its X displays (:90 for Xvfb, :91 for XWayland) and its Wayland socket
# (wayland-i9-1) can meet no other program's. Where a program or the namespaces are missing
# the test is skipped (exit status 77) and says why.
set -euo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}

if [ -z "${BRIXEL_WESTON_INSIDE:-}" ]; then
    game=$(realpath "$1")
    for program in Xvfb weston Xwayland xdotool xwd xwininfo xdpyinfo unshare mount; do
        command -v "$program" >/dev/null || skip "$program is not installed"
    done
    own=()
    [ "$(id -u)" -eq 0 ] || own=(-r)
    unshare "${own[@]}" -mnp --fork true 2>/dev/null ||
        skip "private mount, network and process namespaces are not allowed here (unshare ${own[*]:+${own[*]} }-mnp)"
    # In a process namespace of its own, everything the test starts ends with it.
    exec env BRIXEL_WESTON_INSIDE=1 unshare "${own[@]}" -mnp --fork --mount-proc --kill-child "$0" "$game"
fi
game=$1
# Sourced before /tmp is replaced below: the test's own folder may lie in it.
desktop=weston
source "$(dirname "$0")/failure_report.sh"
# The desktop's X servers keep their sockets and locks in /tmp, so /tmp is a private one here;
# the game's own folder stays reachable when it lies in /tmp too.
folder=$(dirname "$game")
exec 9<"$folder"
mount -t tmpfs tmpfs /tmp
case "$folder" in
/tmp/*) mkdir -p "$folder" && mount --no-canonicalize --bind /proc/self/fd/9 "$folder" ||
    { echo "FAIL: cannot keep $folder reachable" >&2; exit 1; } ;;
esac
exec 9<&-
ip link set lo up 2>/dev/null || true
work=/tmp/work
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
export XDG_STATE_HOME=$work/state
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio/Brixel.ini"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

# Everything started here ends with the script, newest first: the game, weston (and its
# XWayland), Xvfb. Each is given 5 s: weston that loses its X server first can spin for minutes.
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb :90 -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do DISPLAY=:90 xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# Weston gives XWayland the first display without a lock: that is :91 here. Each start-up wait
# allows 30 s: on a loaded machine XWayland once took longer than 10 s to come up.
for n in $(seq 0 89); do printf '%10d\n' $$ >"/tmp/.X$n-lock"; done
# No clock in the panel: the test tells by the desktop's picture when the game has drawn.
printf '[shell]\nclock-format=none\n' >"$work/weston.ini"
DISPLAY=:90 weston --config="$work/weston.ini" --backend=x11-backend.so --socket=wayland-i9-1 \
    --width=1024 --height=768 --xwayland >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do grep -q "xserver listening on display :91" "$work/weston.log" && break; sleep 0.1; done
grep -q "xserver listening on display :91" "$work/weston.log" || fail "weston did not start XWayland on :91"
# The keys typed into Xvfb reach weston's output window, and through it the focused client.
for _ in $(seq 300); do
    output=$(DISPLAY=:90 xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
    [ -n "$output" ] && break
    sleep 0.1
done
[ -n "$output" ] || fail "weston's output window did not show"
DISPLAY=:90 timeout 10 xdotool windowfocus --sync "$output" mousemove --window "$output" 1000 750 ||
    fail "weston's output window did not take the keyboard"

key() { DISPLAY=:90 xdotool key --window "$output" "$@"; }
# The desktop's pixels (the last part of the dump: its header holds bytes that vary by themselves).
desktop_picture() { DISPLAY=:90 xwd -silent -root | tail -c $((1280 * 900 * 4)) | md5sum; }
setting() { sed -n "s/^$1=//p" "$settings"; }
# Waits (30 s at most) until the desktop differs from the given picture (any will do when it is
# empty) and then holds still for a second: a loaded machine may pause between drawing one
# window and the next.
settles_after() {
    local now previous= still=0
    for _ in $(seq 300); do
        now=$(desktop_picture)
        if [ "$now" != "$1" ] && [ "$now" = "$previous" ]; then
            still=$((still + 1))
            [ "$still" -ge 10 ] && return 0
        else
            still=0
        fi
        previous=$now
        sleep 0.1
    done
    return 1
}
# The id of the X11 window of :91 with exactly this title, once it shows (empty after 20 s).
x_window() {
    local id
    for _ in $(seq 200); do
        id=$(DISPLAY=:91 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
}
# The process and title of the X11 window of :91 that has the keys, on one line.
x_focus() { DISPLAY=:91 xdotool getwindowfocus getwindowpid getwindowname 2>/dev/null | paste -sd ' ' || true; }
# Starts the game and waits until its windows are up and the desktop holds still. Natively the
# game is the first program on an empty desktop: its windows are up once they have changed the
# picture. Under XWayland the compositor leaves a closed game's windows in the picture until it
# next draws there, so a new game that shows the same figures at the same places changes
# nothing. There its windows are up once the compositor has given the keys to its main
# window, as it does to each window it maps (the game maps its main window last).
start_game() {
    local empty focus=
    empty=$(desktop_picture)
    env "$@" "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    case " $* " in
    *" DISPLAY="*)
        for _ in $(seq 300); do
            focus=$(x_focus)
            [ "$focus" = "$game_pid Brixel" ] && break
            sleep 0.1
        done
        [ "$focus" = "$game_pid Brixel" ] ||
            fail "XWayland: the main window did not get the keys at start (they are with '${focus:-nothing}')"
        settles_after "" || fail "XWayland: the desktop did not hold still once the game had started" ;;
    *) settles_after "$empty" || fail "no window of the game showed" ;;
    esac
}
# The program ends within 15 s.
expect_end() {
    for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
    kill "$game_pid"
    fail "$1"
}
space_starts_the_game() {
    local before
    before=$(desktop_picture)
    key space
    for _ in $(seq 100); do [ "$(desktop_picture)" != "$before" ] && return 0; sleep 0.1; done
    fail "$1: Space did not start the game"
}

# The desktop changes within 3 s of the given picture.
changes_from() {
    for _ in $(seq 30); do [ "$(desktop_picture)" != "$1" ] && return 0; sleep 0.1; done
    return 1
}
# The main window has the keys: Alt+G opens its Game menu, and Esc closes it again.
game_menu_opens() {
    local before open
    before=$(desktop_picture)
    key alt+g
    changes_from "$before" || fail "$1: Alt+G did not open the Game menu"
    settles_after "$before" || fail "$1: the Game menu did not settle"
    open=$(desktop_picture)
    key Escape
    changes_from "$open" || fail "$1: Esc did not close the Game menu"
    sleep 0.5
}
# A key 0.3 s after a dialog closes arrives: F9 shows the best results, Enter closes them, and
# F10 then opens Game Setup, which Esc closes.
key_after_dialog_arrives() {
    local before
    before=$(desktop_picture)
    key F9
    settles_after "$before" || fail "$1: F9 did not show the best results"
    before=$(desktop_picture)
    key Return
    changes_from "$before" || fail "$1: Enter did not close the best results"
    sleep 0.3
    before=$(desktop_picture)
    key F10
    changes_from "$before" || fail "$1: F10 0.3 s after a dialog closed was lost"
    settles_after "$before" || true
    key Escape
    sleep 0.5
}

# Until its shell has drawn the desktop, weston's output shows a single colour (unpainted, then
# the curtain the desktop fades in from). The first game starts once the desktop is drawn and
# holds still, so that what changes the picture is the game.
desktop_drawn() {
    [ "$(DISPLAY=:90 xwd -silent -id "$output" | tail -c $((1024 * 768 * 4)) | od -An -v -tx4 -w4 |
        uniq | head -2 | wc -l)" -eq 2 ]
}
for _ in $(seq 300); do desktop_drawn && break; sleep 0.1; done
desktop_drawn || fail "weston's shell did not draw the desktop"
settles_after "" || fail "weston's desktop did not hold still"

echo "== native Wayland: the compositor places the windows"
mkdir -p "$(dirname "$settings")"
printf 'Left=100\nTop=120\nTWLeft=5\nTWTop=6\n' >"$settings"
# A sanitizer build looks for no leaks here: for its window decorations Qt's Wayland platform
# loads the EGL driver, which leaks at exit from a library unloaded by then, where no
# suppression can name it. Every other error still ends the game with a failure.
start_game QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-i9-1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
game_menu_opens "native Wayland, at start"
key_after_dialog_arrives "native Wayland"
space_starts_the_game "native Wayland"
key alt+F4
expect_end "native Wayland: one Alt+F4 did not end the game"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "native Wayland: the game ended with status $status"
[ "$(setting Left),$(setting Top),$(setting TWLeft),$(setting TWTop)" = "100,120,5,6" ] ||
    fail "native Wayland rewrote the positions: $(grep -E 'Left|Top' "$settings" | tr '\n' ' ')"
[ "$(setting TWVis)" = 1 ] || fail "native Wayland: TWVis=$(setting TWVis)"

echo "== XWayland: preferred when DISPLAY is set; positions kept"
rm -f "$settings"
start_game DISPLAY=:91 WAYLAND_DISPLAY=wayland-i9-1
[ -n "$(x_window Brixel)" ] || fail "XWayland: the game is not an X11 client of :91"
active=$(DISPLAY=:91 xdotool getactivewindow getwindowname 2>/dev/null || true)
[ "$active" = Brixel ] || fail "XWayland: active window after start is '$active', not the main window"
game_menu_opens "XWayland, at start"
key_after_dialog_arrives "XWayland"
space_starts_the_game "XWayland"
key alt+F4
expect_end "XWayland: one Alt+F4 did not end the game"
first="$(setting Left),$(setting Top) $(setting TWLeft),$(setting TWTop)"
[ "$first" != ", ," ] || fail "XWayland stored no positions"
# Where a window's client area really is on :91.
client_position() {
    DISPLAY=:91 xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {print x, $NF}'
}
# Both windows have the same frame here, so each client area lies as far from its stored place
# as the other's does once both places are honoured.
places_honoured() {
    read -r main_x main_y < <(client_position "$(x_window Brixel)")
    read -r tool_x tool_y < <(client_position "$(x_window "Brixel Controls")")
    [ "$((main_x - $(setting Left))),$((main_y - $(setting Top)))" = \
        "$((tool_x - $(setting TWLeft))),$((tool_y - $(setting TWTop)))" ]
}
# Under XWayland the Game menu drops below its title. Weston's bridge moves a window's frame
# without telling the window, so a game that believes its window is still where it was placed
# opens its menus too high, over their titles.
menu_drops_below_title() {
    local main main_x main_y menu_x menu_y
    main=$(x_window Brixel)
    read -r main_x main_y < <(client_position "$main")
    # Weston takes the pointer's place from where it enters its output window.
    DISPLAY=:90 xdotool mousemove 1200 850 sleep 0.2 mousemove $((main_x + 15)) $((main_y + 8)) sleep 0.2 click 1
    for _ in $(seq 100); do
        read -r menu_x menu_y < <(DISPLAY=:91 xwininfo -root -children |
            awk '$2 == "\"Brixel\":" && $5 !~ /^1x1\+/ {split($5, g, "+"); print g[2], g[3]; exit}') || true
        [ -n "$menu_y" ] && break
        sleep 0.1
    done
    [ -n "$menu_y" ] || fail "XWayland: a click on the Game menu's title opened no menu"
    [ "$menu_y" -gt $((main_y + 8)) ] && [ "$menu_y" -le $((main_y + 40)) ] ||
        fail "XWayland: the Game menu opened at y=$menu_y, over its title (the client area starts at y=$main_y)"
    key Escape
}
# Where a window's client area is on :91 and how large: x y width height.
client_geometry() {
    DISPLAY=:91 xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {print x, y, w, $NF}'
}
# Under XWayland Game Setup (F10) opens centred on the main window, at the same place the second
# time, and once Esc has closed it the main window has the keys: Alt+F4 ends the game. Weston's
# bridge places a window that another owns as its shell likes, and one mapped again elsewhere.
setup_centred_on_main_window() {
    local main_x main_y main_w main_h x y w h first_place= setup
    read -r main_x main_y main_w main_h < <(client_geometry "$(x_window Brixel)")
    for opening in 1 2; do
        key F10
        setup=$(x_window "Game Setup")
        [ -n "$setup" ] || fail "XWayland: F10 did not open Game Setup (opening $opening)"
        sleep 1
        read -r x y w h < <(client_geometry "$setup")
        local dx=$((2 * x + w - 2 * main_x - main_w)) dy=$((2 * y + h - 2 * main_y - main_h))
        [ "${dx#-}" -le 20 ] && [ "${dy#-}" -le 20 ] ||
            fail "XWayland: Game Setup opened at $x,$y ${w}x$h, not centred on the main window at $main_x,$main_y ${main_w}x$main_h"
        [ -z "$first_place" ] || [ "$first_place" = "$x,$y" ] ||
            fail "XWayland: Game Setup opened at $first_place, then at $x,$y"
        first_place="$x,$y"
        key Escape
        sleep 0.5
    done
}
for run in 1 2 3; do
    start_game DISPLAY=:91 WAYLAND_DISPLAY=wayland-i9-1
    # The compositor may take a moment to move a frame to its place.
    for _ in $(seq 100); do places_honoured && break; sleep 0.1; done
    places_honoured ||
        fail "XWayland run $run: the windows are at $main_x,$main_y and $tool_x,$tool_y, stored $first"
    key alt+F4
    expect_end "XWayland run $run: Alt+F4 did not end the game"
    now="$(setting Left),$(setting Top) $(setting TWLeft),$(setting TWTop)"
    [ "$now" = "$first" ] || fail "XWayland run $run: positions drifted from $first to $now"
done
rm -f "$settings"
start_game DISPLAY=:91 WAYLAND_DISPLAY=wayland-i9-1
menu_drops_below_title
key alt+F4
expect_end "XWayland: Alt+F4 did not end the game after its menu"
start_game DISPLAY=:91 WAYLAND_DISPLAY=wayland-i9-1
setup_centred_on_main_window
key alt+F4
expect_end "XWayland: Alt+F4 did not end the game after Game Setup closed"
echo "PASS"

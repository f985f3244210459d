#!/usr/bin/env bash
# The real game on an X11 desktop with a window manager: Xvfb with openbox or evilwm. Checks what
# a player meets in the first minute: which window has the keys and whether the main window's
# menus open from the keyboard; with openbox also what Alt+F4 does in either window, how the tool
# window is decorated, and that stored window positions come back without drift. evilwm gives
# the keys to every window it maps and draws no frames (it has no Alt+F4 either).
#
# Usage: window_manager_test.sh PATH/TO/brixel [openbox|evilwm]     (openbox when not given)
# Needs Xvfb, the window manager, xdotool, wmctrl and xprop/xwininfo (scripts/install-deps.sh
# installs them). The X display is one the server finds free (BRIXEL_TEST_DISPLAYS="90 91" to
# choose).
set -euo pipefail

game=$(realpath "$1")
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

desktop=${2:-openbox}
source "$(dirname "$0")/failure_report.sh"

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
export XDG_STATE_HOME=$work/state
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio/Brixel.ini"

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$work" 1024x768x24 || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
"$desktop" >"$work/$desktop.log" 2>&1 &
pids+=($!)
# The window manager claims the screen first and publishes what it knows once it has started
# (openbox its client list, which holds a window of its own; evilwm what it supports); a window
# mapped in between is adopted as one that was there before it and is not given the focus.
started() {
    if [ "$desktop" = openbox ]; then xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id"
    else xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; fi
}
for _ in $(seq 300); do started && break; sleep 0.1; done
started || fail "$desktop did not start"

# The id of the managed window with exactly this title, once it shows (empty after 10 s).
window() {
    local id
    for _ in $(seq 100); do
        id=$(wmctrl -l 2>/dev/null | awk -v t="$1" '{id=$1; $1=$2=$3=""; sub(/^ +/, ""); if ($0 == t) print id}')
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
}
active_title() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
# The window that has the keyboard.
focus_title() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
# Alt+G opens the main window's Game menu (a drop-down menu window of the game shows within
# 2 s); Esc closes it again.
game_menu_opens() {
    local shown=1
    xdotool key alt+g
    for _ in $(seq 20); do
        for id in $(xdotool search --onlyvisible --class brixel 2>/dev/null); do
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_DROPDOWN_MENU" && shown=0
        done
        [ "$shown" = 0 ] && break
        sleep 0.1
    done
    xdotool key Escape
    sleep 0.2
    return "$shown"
}
setting() { sed -n "s/^$1=//p" "$settings"; }
# Where the window manager put a window's frame: its client area less the frame's extents.
frame_position() {
    local x y extents
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left _ top _ <<<"$extents"
    echo "$((x - left)),$((y - top))"
}
start_game() {
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    main=$(window "Brixel")
    tool=$(window "Brixel Controls")
    [ -n "$main" ] || fail "the main window did not show"
    # The first set-up has shown the tool window; give the window manager a moment to settle.
    sleep 0.5
}
# The program ends within 5 s.
expect_end() {
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
    fail "$1"
}
window_picture() { xwd -silent -id "$main" | md5sum; }
# Alt+F4 as a player types it, Alt held a moment after F4. The window manager takes the keys and
# asks the active window to close; the tool window tells Alt+F4 from its close box by Alt being
# held when that request comes, which a key tap of a few milliseconds on a busy machine is not.
alt_f4() { xdotool keydown alt key F4 sleep 0.2 keyup alt; }

echo "== first start"
start_game
[ -n "$tool" ] || fail "the tool window did not show"
# The keys settle on the main window: a loaded machine may map it well after the tool window.
for _ in $(seq 50); do [ "$(focus_title)" = "Brixel" ] && break; sleep 0.1; done
[ "$(focus_title)" = "Brixel" ] || fail "the keys after start go to '$(focus_title)', not to the main window"
game_menu_opens || fail "Alt+G after start did not open the Game menu"
if [ "$desktop" = evilwm ]; then
    # evilwm keeps naming the tool window active when the main window takes the keys back.
    kill "$game_pid"
    echo "PASS"
    exit 0
fi
[ "$(active_title)" = "Brixel" ] || fail "active window after start is '$(active_title)', not the main window"
types=$(xprop -id "$tool" _NET_WM_WINDOW_TYPE)
echo "$types" | grep -Eq "= _NET_WM_WINDOW_TYPE_(TOOLBAR|UTILITY)" || fail "tool window type: $types"
actions=$(xprop -id "$tool" _NET_WM_ALLOWED_ACTIONS)
echo "$actions" | grep -q MAXIMIZE && fail "the tool window can be maximised: $actions"
echo "$actions" | grep -q MINIMIZE && fail "the tool window can be minimised on its own: $actions"
xprop -id "$tool" WM_TRANSIENT_FOR | grep -q "$(printf '%#x' "$main")" || fail "tool window not transient for the main window"

# Space reaches the game without a click: the start panel goes and the board changes.
before=$(window_picture)
sleep 0.3
[ "$(window_picture)" = "$before" ] || fail "the waiting board changes by itself"
xdotool key space
sleep 0.5
[ "$(window_picture)" != "$before" ] || fail "Space did not start the game"

echo "== a dialog belongs to the main window"
xdotool key F3 F10
setup=$(window "Game Setup")
[ -n "$setup" ] || fail "F10 did not open Game Setup"
xprop -id "$setup" WM_TRANSIENT_FOR | grep -q "$(printf '%#x' "$main")" || fail "Game Setup not transient for the main window"
[ "$(active_title)" = "Game Setup" ] || fail "Game Setup does not have the focus"
xdotool key Escape
sleep 0.3
[ "$(active_title)" = "Brixel" ] || fail "after Game Setup the active window is '$(active_title)'"

echo "== one Alt+F4 ends the game"
alt_f4
expect_end "one Alt+F4 in the main window did not end the game"
first="$(setting Left),$(setting Top) $(setting TWLeft),$(setting TWTop)"
[ "$(setting TWVis)" = 1 ] || fail "TWVis after Alt+F4: $(setting TWVis)"

echo "== positions survive three restarts ($first)"
for run in 1 2 3; do
    start_game
    [ "$(frame_position "$main")" = "$(setting Left),$(setting Top)" ] ||
        fail "run $run: main window at $(frame_position "$main"), stored $(setting Left),$(setting Top)"
    [ "$(frame_position "$tool")" = "$(setting TWLeft),$(setting TWTop)" ] ||
        fail "run $run: tool window at $(frame_position "$tool"), stored $(setting TWLeft),$(setting TWTop)"
    alt_f4
    expect_end "run $run: Alt+F4 did not end the game"
    now="$(setting Left),$(setting Top) $(setting TWLeft),$(setting TWTop)"
    [ "$now" = "$first" ] || fail "run $run: positions drifted from $first to $now"
done

echo "== Alt+F4 in the tool window ends the game; its close box only hides it"
start_game
xdotool windowactivate --sync "$tool"
[ "$(active_title)" = "Brixel Controls" ] || fail "could not activate the tool window"
alt_f4
expect_end "Alt+F4 in the tool window did not end the game"
[ "$(setting TWVis)" = 1 ] || fail "Alt+F4 in the tool window stored TWVis=$(setting TWVis)"
start_game
wmctrl -i -c "$tool"
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the tool window's close box ended the game"
xdotool windowactivate --sync "$main"
alt_f4
expect_end "Alt+F4 did not end the game"
[ "$(setting TWVis)" = 0 ] || fail "the close box did not store TWVis=0"

echo "== a larger size keeps the window's place, and comes back at the next start"
width_of() { xwininfo -id "$1" | sed -n 's/.*Width: *//p'; }
sed -i 's/^TWVis=.*/TWVis=1/' "$settings"
start_game
place=$(frame_position "$main")
xdotool key ctrl+plus
for _ in $(seq 50); do [ "$(width_of "$main")" = 438 ] && break; sleep 0.1; done
[ "$(width_of "$main")" = 438 ] || fail "Ctrl++ made the main window $(width_of "$main") wide, not 438"
[ "$(width_of "$tool")" = 156 ] || fail "Ctrl++ made the tool window $(width_of "$tool") wide, not 156"
sleep 0.3
[ "$(frame_position "$main")" = "$place" ] || fail "the main window moved from $place to $(frame_position "$main")"
alt_f4
expect_end "Alt+F4 did not end the game"
[ "$(setting Zoom)" = 150 ] || fail "stored Zoom=$(setting Zoom) after Ctrl++"
start_game
[ "$(width_of "$main")" = 438 ] || fail "restarted at $(width_of "$main") pixels wide, not 438"
[ "$(frame_position "$main")" = "$place" ] || fail "restarted at $(frame_position "$main"), not at $place"
xdotool key ctrl+0
for _ in $(seq 50); do [ "$(width_of "$main")" = 292 ] && break; sleep 0.1; done
[ "$(width_of "$main")" = 292 ] || fail "Ctrl+0 left the main window $(width_of "$main") wide"
alt_f4
expect_end "Alt+F4 did not end the game"

echo "== absurd stored positions give the defaults"
sed -i 's/^Left=.*/Left=2147483647/; s/^Top=.*/Top=2147483647/; s/^TWVis=.*/TWVis=1/' "$settings"
sed -i 's/^TWLeft=.*/TWLeft=2147483647/; s/^TWTop=.*/TWTop=-2147483648/' "$settings"
start_game
position=$(frame_position "$main")
[ "${position%,*}" -ge 0 ] && [ "${position%,*}" -lt 1024 ] && [ "${position#*,}" -ge 0 ] &&
    [ "${position#*,}" -lt 768 ] || fail "main window off-screen at $position"
position=$(frame_position "$tool")
[ "${position%,*}" -ge 0 ] && [ "${position#*,}" -ge 0 ] || fail "tool window off-screen at $position"
alt_f4
expect_end "Alt+F4 did not end the game"
echo "PASS"

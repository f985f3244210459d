# Sourced by the desktop tests. `fail MESSAGE` ends the test with the message, whether the game
# ($game_pid) still runs, and the last lines of the game's output ($work/game.log) and of the
# window system's ($work/$desktop.log, where `desktop` names it: openbox, weston).
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${game_pid:-}" ] && kill -0 "$game_pid" 2>/dev/null; then echo "the game is still running" >&2; fi
    tail -n 20 "$work/game.log" 2>/dev/null | sed 's/^/game: /' >&2
    tail -n 10 "$work/$desktop.log" 2>/dev/null | sed "s/^/$desktop: /" >&2
    exit 1
}

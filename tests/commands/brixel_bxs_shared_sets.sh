#!/usr/bin/env bash
# brixel-bxs with shared folders of block sets in XDG_DATA_DIRS: list shows their sets after the
# game's own and before the player's, the first folder's set of a name hides the others, and
# install warns when the set it installs is hidden so.
set -uo pipefail
tool=$1
program=$(dirname "$(readlink -f "$tool")")  # the build tree's program folder
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export HOME=$folder/home XDG_DATA_HOME=$folder/data
export XDG_DATA_DIRS="relative/share:$folder/first:$folder/second"
first=$folder/first/brixel/sets second=$folder/second/brixel/sets player=$XDG_DATA_HOME/Brixel
mkdir -p "$first" "$second" "$player" "$folder/relative/share/brixel/sets"

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# A signed copy of a shipped set under another name.
set_named() {  # set_named NAME FILE
  sed "s/^Name=.*/Name=$1/" "$program/2-block.bxs" >"$2"
  "$tool" sign "$2" >/dev/null || fail "signing $2"
}
set_named Extra "$first/Extra.bxs"
set_named Hidden "$second/EXTRA.bxs"
set_named Later "$second/Later.bxs"
set_named Mine "$player/Mine.bxs"
set_named Hidden "$player/extra.bxs"
# A folder named relatively is no shared folder, wherever the tool runs.
set_named Lost "$folder/relative/share/brixel/sets/Lost.bxs"
cd "$folder" || exit 1

listed=$("$tool" list) || fail "brixel-bxs list ended with $?"
expected=$(printf '%s\t%s\tOK\n' 1-block "$program" 2-block "$program" 3-block "$program" 4-block "$program" \
  5-block "$program" Extra "$first" Later "$second" Mine "$player")
[ "$listed" = "$expected" ] || fail "brixel-bxs list gave:
$listed
expected:
$expected"

set_named Extra "$folder/extra.bxs"
warning=$("$tool" install "$folder/extra.bxs" 2>&1 >/dev/null)
hidden_by="the game lists the set of this name from $first/Extra.bxs instead"
[ "$warning" = "$folder/extra.bxs: warning: $hidden_by" ] || fail "brixel-bxs install warned: $warning"
exit $failed

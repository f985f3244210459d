#!/usr/bin/env bash
# Checks a game installed under ROOT with the prefix /usr (a staged DESTDIR or a package's
# root): every file where it belongs, the programs' --version, the block-set file type, the
# player's own block-set folder listed by brixel-bxs, and the installed game started from
# ROOT/usr/games/brixel on a
# virtual X display, where it must find its block sets, sounds and music and a set placed in
# a temporary $XDG_DATA_HOME/Brixel, and write what it found into its settings at exit.
#   check_installed_game.sh ROOT VERSION
set -euo pipefail
root=$1 version=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# The files of the install, by where they belong.
usr=$root/usr
data=$usr/share/brixel
for f in games/brixel bin/brixel-bxs lib/brixel/brixel lib/brixel/brixel-bxs \
         share/applications/com.example.brixel.desktop share/metainfo/com.example.brixel.metainfo.xml \
         share/mime/packages/com.example.brixel.xml \
         share/icons/hicolor/scalable/apps/com.example.brixel.svg \
         share/man/man6/brixel.6.gz share/man/man1/brixel-bxs.1.gz share/man/man1/brixel-designer.1.gz \
         share/doc/brixel/copyright share/doc/brixel/changelog.gz \
         share/brixel/Brixel.hlp share/brixel/Music.mid; do
  [ -e "$usr/$f" ] || fail "missing $f"
done
for f in bin/brixel-designer lib/brixel/brixel-designer share/applications/com.example.brixel.designer.desktop \
         share/metainfo/com.example.brixel.designer.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.example.brixel.designer.svg; do
  [ -e "$usr/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128 256; do
  for icon in com.example.brixel com.example.brixel.designer; do
    [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "missing ${size}px icon $icon"
  done
done
for f in 1-block 2-block 3-block 4-block 5-block; do [ -s "$data/$f.bxs" ] || fail "missing $f.bxs"; done
for f in Start Put Line Warning Full Insect Best; do [ -s "$data/Sound$f.wav" ] || fail "missing Sound$f.wav"; done
# Every desktop entry and metadata file the project installs passes its validator.
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr"/share/metainfo/*.xml >/dev/null || fail "appstreamcli validate"
# The game is in games, its tools in bin, all three linked to the program folder.
for link in games/brixel bin/brixel-bxs bin/brixel-designer; do
  [ "$(readlink "$usr/$link")" = "../lib/brixel/${link#*/}" ] || fail "$link is no link to lib/brixel"
done
[ ! -e "$usr/bin/brixel" ] || fail "the game is in bin too"
# The program folder holds the executables alone; the data is shared.
extra=$(find "$usr/lib/brixel" -type f ! -perm -u+x)
[ -z "$extra" ] || fail "data in lib/brixel: $extra"

for program in games/brixel bin/brixel-bxs bin/brixel-designer; do
  name=${program#*/}
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/$program" --version)" = "$name $version" ] || fail "$name --version"
done
zcat "$usr/share/man/man6/brixel.6.gz" | grep -q "Brixel $version" || fail "brixel.6 without the version"

# The block-set file type: the database built from it knows a shipped set by its name and, named
# otherwise, by its contents, and the designer's desktop entry opens it.
mkdir -p "$work/share/mime/packages"
cp "$usr/share/mime/packages/com.example.brixel.xml" "$work/share/mime/packages/"
mime_folders=(XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/share")
env "${mime_folders[@]}" update-mime-database "$work/share/mime" 2>"$work/mime.err" && [ ! -s "$work/mime.err" ] \
  || fail "update-mime-database: $(cat "$work/mime.err")"
cp "$data/4-block.bxs" "$work/set-without-extension"
for file in "$data/4-block.bxs" "$work/set-without-extension"; do
  type=$(env "${mime_folders[@]}" xdg-mime query filetype "$file" 2>/dev/null)
  [ "$type" = application/x-brixel-block-set ] || fail "$file is of type '$type'"
done
grep -qx 'MimeType=application/x-brixel-block-set;' "$usr/share/applications/com.example.brixel.designer.desktop" \
  || fail "the designer's desktop entry does not open block sets"

export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run HOME=$work/home
export XDG_STATE_HOME=$work/state
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/Korvane Software/Mentavio/Brixel.ini"

# A virtual display of its own.
source "$(dirname "$0")/../desktop/virtual_display.sh"
start_virtual_display "$work" 1024x768x24 || fail "Xvfb did not start"

# Starts the installed game, waits for its main window and closes it with Alt+F4, as a player
# would; the game writes its settings as it ends.
run_game() {
  env -u QT_QPA_PLATFORM SDL_AUDIODRIVER=dummy "$usr/games/brixel" -platform xcb >"$work/game.out" 2>"$work/game.err" &
  local game=$!
  pids+=($game)
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brixel$' | head -1) || fail "no main window"
  xdotool windowfocus --sync "$window" && xdotool key --window "$window" alt+F4
  local status=0
  timeout 20 tail --pid="$game" -f /dev/null || fail "the game did not end on Alt+F4"
  wait "$game" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.err")"
  [ ! -s "$work/game.err" ] || fail "the game wrote to stderr: $(cat "$work/game.err")"
}

# First start: no settings, no player folder. The game makes the folder, finds its own sets
# (and so selects the default one), and its sounds and music (which stay switched on).
run_game
[ -d "$XDG_DATA_HOME/Brixel" ] || fail "the player's folder was not made"
grep -qx '4-block=1' "$settings" || fail "the default set was not found: $(cat "$settings")"
grep -qx 'Sound=1' "$settings" || fail "the sounds were not found"
grep -qx 'Music=1' "$settings" || fail "the music was not found"

# A set of the player's own, signed and placed in the folder by hand.
printf '[GENERAL]\nCount=1\nName=Line\n[BLOCK1]\nROW0=11111\nCOLOR=255\n' >"$XDG_DATA_HOME/Brixel/Line.bxs"
"$usr/bin/brixel-bxs" sign "$XDG_DATA_HOME/Brixel/Line.bxs" >/dev/null
# And one installed with brixel-bxs, which says where it went.
printf '[GENERAL]\nCount=1\nName=Dot\n[BLOCK1]\nROW0=1\n' >"$work/Dot.bxs"
"$usr/bin/brixel-bxs" install --sign "$work/Dot.bxs" | grep -qF "installed as $XDG_DATA_HOME/Brixel/Dot.bxs" \
  || fail "brixel-bxs install"
# No shared set folders of this machine take part.
listed=$(XDG_DATA_DIRS=$work/no-shared-sets "$usr/bin/brixel-bxs" list) || fail "brixel-bxs list: $listed"
expected=$(printf '1-block\t%s\tOK\n2-block\t%s\tOK\n3-block\t%s\tOK\n4-block\t%s\tOK\n5-block\t%s\tOK\nDot\t%s\tOK\nLine\t%s\tOK' \
  "$data" "$data" "$data" "$data" "$data" "$XDG_DATA_HOME/Brixel" "$XDG_DATA_HOME/Brixel")
[ "$listed" = "$expected" ] || fail "brixel-bxs list gave:
$listed"

# Second start with only the player's set selected: had the game not listed it, it would have
# fallen back to the default set and selected that again.
sed -i 's/^4-block=1$/4-block=0/' "$settings"
echo 'Line=1' >>"$settings"
run_game
grep -qx '4-block=0' "$settings" || fail "the player's set was not listed: $(cat "$settings")"
grep -qx 'Line=1' "$settings" || fail "the player's set lost its flag"
echo "installed game under $root: OK"

#!/usr/bin/env bash
# Builds the Debian package with CPack from the build tree, checks its control data and file
# list, has lintian check it against Debian's policy, installs it into an empty root with dpkg
# and checks the installed game there.
#   debian_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/brixel_*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = brixel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
# The libraries the programs link, found by dpkg-shlibdeps, the sound font of the music and the
# face the windows are laid out in.
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 \
               timgm6mb-soundfont fonts-liberation2; do
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" || fail "no $package in Depends"
done

# The file list: everything under /usr, the data in share/brixel, no build-tree leftovers.
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//' >"$work/files"
for entry in './usr/games/brixel -> ../lib/brixel/brixel' './usr/bin/brixel-bxs -> ../lib/brixel/brixel-bxs' \
             ./usr/lib/brixel/brixel ./usr/share/brixel/4-block.bxs ./usr/share/brixel/Music.mid \
             ./usr/share/brixel/Brixel.hlp ./usr/share/applications/com.example.brixel.desktop \
             ./usr/share/metainfo/com.example.brixel.metainfo.xml ./usr/share/man/man6/brixel.6.gz \
             ./usr/share/icons/hicolor/48x48/apps/com.example.brixel.png; do
  grep -qxF -- "$entry" "$work/files" || fail "not in the package: $entry"
done
outside=$(grep -vxE '\./|\./usr/.*' "$work/files" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Debian's package checker finds no error and no warning; what it only notes is shown.
lintian --pedantic --info --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>"$work/lintian.err" \
  || { cat "$work/lintian.out" "$work/lintian.err"; fail "lintian"; }
cat "$work/lintian.out"
! grep -qE '^[EW]: ' "$work/lintian.out" || fail "lintian reports errors or warnings"

# Installed by dpkg into a root of its own, which holds nothing else (hence --force-depends).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --no-triggers -i "$deb" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -L brixel | grep -qx /usr/share/brixel/4-block.bxs || fail "dpkg does not know the installed files"
"$here/check_installed_game.sh" "$root" "$version"
dpkg --root="$root" --log=/dev/null --force-not-root --no-triggers -r brixel >/dev/null 2>&1 || fail "dpkg -r"
[ ! -e "$root/usr/lib/brixel/brixel" ] || fail "the package left its program behind"
echo "debian package: OK"

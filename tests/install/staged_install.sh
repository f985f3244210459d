#!/usr/bin/env bash
# `cmake --install` of the build tree into a staging folder (DESTDIR) with the prefix /usr, and
# the game checked there as installed.
#   staged_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || { cat "$stage.log"; rm -f "$stage.log"; exit 1; }
rm -f "$stage.log"
"$here/check_installed_game.sh" "$stage" "$version"

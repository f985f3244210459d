#!/usr/bin/env bash
# Installs the Debian packages the game needs, but only those that are missing, so a prepared
# machine starts at once and a fresh one downloads everything exactly once.
#   install-deps.sh [game|package|test]
# game: what building and playing it needs; package: that and the tools that make its Debian
# package; test (the default): everything the tests use as well.
set -euo pipefail
purpose=${1:-test}

game=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev libxcb1-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  # the configuration finds the test framework even when only the game is built
  libgtest-dev
  # the face the windows are laid out in
  fonts-liberation2
  # dpkg-buildflags, which gives the release build the distribution's hardening flags
  dpkg-dev
)
# CPack's Debian generator needs file besides dpkg-shlibdeps, which finds the package's
# dependencies.
package=(file)
test=(
  clang libclang-rt-dev
  # the face the windows fall back to without the one they are laid out in
  fonts-dejavu-core
  xvfb xauth
  # what the tests of the installed game use: the validators of its desktop entry, metadata
  # and file type (xdg-mime reads the type database through libfile-mimeinfo-perl), man to
  # format its manuals, the Debian package checker, and xdotool to close the installed game
  # as a player would
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl man-db lintian xdotool
  # the desktop tests: two window managers, the tools that drive and inspect its windows, and
  # the Wayland compositor with XWayland and Qt's Wayland platform
  openbox evilwm wmctrl x11-utils x11-apps
  weston xwayland qt6-wayland
)

case $purpose in
  game) packages=("${game[@]}") ;;
  package) packages=("${game[@]}" "${package[@]}") ;;
  test) packages=("${game[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [game|package|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q -o DPkg::Lock::Timeout=300
"${as_root[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=300 "${missing[@]}"

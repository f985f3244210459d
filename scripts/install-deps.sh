#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, but only those that are
# missing, so a prepared machine starts at once and a fresh one downloads everything exactly once.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  libgtest-dev
  clang libclang-rt-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth
  # what the tests of the installed game use: the validators of its desktop entry and
  # metadata, man to format its manuals, the Debian package tools (dpkg-shlibdeps finds its dependencies; CPack needs
  # file), and xdotool to close the installed game as a player would
  desktop-file-utils appstream man-db dpkg-dev file xdotool
  # the desktop tests: a window manager, the tools that drive and inspect its windows, and
  # the Wayland compositor with XWayland and Qt's Wayland platform
  openbox wmctrl x11-utils x11-apps
  weston xwayland qt6-wayland
)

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

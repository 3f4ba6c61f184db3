#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need. Does nothing (and
# needs no network) when they are all installed already.
set -euo pipefail

packages=(
  g++ cmake ninja-build git pkg-config
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libxml2-dev libxslt1-dev libpcre2-dev
  libssl-dev
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-multimedia-dev
  libgl-dev libxkbcommon-dev fonts-dejavu-core
  nodejs python3
  lintian desktop-file-utils appstream systemd man-db dpkg-dev fakeroot debhelper
  libreoffice-writer libreoffice-dev xvfb xdotool imagemagick
  xauth dbus-daemon at-spi2-core python3-pyatspi
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, quietly; does nothing when all is there.
# Says how long it took.
set -eu
started=$SECONDS
packages=(
  build-essential cmake ninja-build ccache libgtest-dev python3 zip
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  mingw-w64-tools wine wine64 xvfb openbox xdotool imagemagick chromium
  wixl msitools osslsigncode openssl
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "== setup: everything is there ($((SECONDS - started)) s)"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "== setup: installed in $((SECONDS - started)) s"

#!/usr/bin/env bash
# Builds the three configurations from the same sources and gathers the two kits into dist/:
#   build/host   the logic and its tests over the fake Windows (Linux)
#   build/win64  the 64-bit kit, and the tests that run under Wine
#   build/win32  the 32-bit kit (Windows XP API set), built and linked only, then checked as XP
#                would load it
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
# The one version, NOCTARA_VERSION of CMakeLists.txt (2.0.1.1) unless given in the environment; the
# kits are named by its first three parts.
version=${NOCTARA_VERSION:-$(sed -n 's/^set(NOCTARA_VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)}

configure() {
  local dir=$1; shift
  grep -qx "NOCTARA_VERSION:STRING=$version" "$dir/CMakeCache.txt" 2>/dev/null ||
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNOCTARA_VERSION="$version" "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; exit 1; }
}
# Warnings are errors, so a build that passes is one without a warning.
build() {
  echo "== building $1"
  cmake --build "$1" -j"$jobs" >"$1.build.log" 2>&1 || { tail -60 "$1.build.log"; exit 1; }
}

mkdir -p build
configure build/host
configure build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake"
configure build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" -DNOCTARA_TESTS=OFF
build build/host
build build/win64
build build/win32

rm -rf dist && mkdir -p dist
for arch in win64 win32; do
  kit=noctara-${version%.*}-$arch
  cp -r "build/$arch/kit-files" "dist/$kit"
  bash deploy/package.sh "dist/$kit" "$version" "$arch"
  (cd dist && zip -qr "$kit.zip" "$kit")
  echo "== kit dist/$kit: $(cd "dist/$kit" && ls | tr '\n' ' ')"
done
# The 32-bit kit as Windows XP's loader reads it: headers, then every import against its table.
bash scripts/check-xp-headers.sh "dist/noctara-${version%.*}-win32"
bash scripts/check-xp-imports.sh "dist/noctara-${version%.*}-win32"
for arch in win64 win32; do bash scripts/check-kit-resources.sh "dist/noctara-${version%.*}-$arch" "$version"; done

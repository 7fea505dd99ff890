#!/usr/bin/env bash
# Builds the configurations from the same sources and gathers the two kits into dist/:
#   build/host   the logic and its tests over the fake Windows (Linux)
#   build/win64  the 64-bit kit, and the tests that run under Wine
#   build/win32  the 32-bit kit (Windows XP API set), built and linked only, then checked as XP
#                would load it
#   build.sh        everything, for the tests
#   build.sh show   what the kits ship and what the show runs under Wine (the Wine tools), and no
#                   more: no host tree, no test programs, no developer aids
# Each tree, and the kits, say how long they took.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}
what=${1:-all}
case $what in
  all | show) ;;
  *) echo "usage: build.sh [all|show]" >&2; exit 2 ;;
esac
# The one version, NOCTARA_VERSION of CMakeLists.txt (2.0.1.1) unless given in the environment; the
# kits are named by its first three parts.
version=${NOCTARA_VERSION:-$(sed -n 's/^set(NOCTARA_VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)}

# Ninja keeps both cores busy across targets (a library's objects need not wait for the libraries it
# uses), where make left one idle behind the pictures and each library's last object.
configure() {
  local dir=$1; shift
  # Configured again when the version asked for is not the one it was configured with; a new folder
  # with Ninja.
  grep -qx "NOCTARA_VERSION:STRING=$version" "$dir/CMakeCache.txt" 2>/dev/null && return 0
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DNOCTARA_VERSION="$version" "$@" \
    >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; exit 1; }
}
# build DIR [TARGET...]: the targets, or everything. Warnings are errors, so a build that passes
# is one without a warning.
build() {
  local dir=$1 started=$SECONDS targets=()
  shift
  for target in "$@"; do targets+=(--target "$target"); done
  echo "== building $dir"
  cmake --build "$dir" -j"$jobs" "${targets[@]}" >"$dir.build.log" 2>&1 || { tail -60 "$dir.build.log"; exit 1; }
  echo "== $dir built in $((SECONDS - started)) s"
}

mkdir -p build
if [ "$what" = all ]; then
  configure build/host
fi
configure build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake"
configure build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" -DNOCTARA_TESTS=OFF
if [ "$what" = all ]; then
  build build/host
  build build/win64
  build build/win32
else
  build build/win64 kit noctara_wine_tools
  build build/win32 kit
fi

started=$SECONDS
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
echo "== the kits packed and checked in $((SECONDS - started)) s"

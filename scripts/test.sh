#!/usr/bin/env bash
# Every test: the logic over the fake Windows (Linux), then, in the 64-bit build, the contract
# tests over the real Win32 layer and the end-to-end tests of the kit, all under Wine. Each phase
# says how long it took.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh
started=$SECONDS
echo "== tests over the fake Windows"
ctest --test-dir build/host --output-on-failure -j2
echo "== the tests over the fake Windows took $((SECONDS - started)) s"
started=$SECONDS
echo "== tests under Wine"
ctest --test-dir build/win64 --output-on-failure -j2
echo "== the tests under Wine took $((SECONDS - started)) s"
echo "== the test command took $SECONDS s"

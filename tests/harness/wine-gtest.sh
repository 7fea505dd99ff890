#!/usr/bin/env bash
# Runs a cross-built GoogleTest program under Wine in a throw-away prefix: CTest's emulator for the
# Windows contract tests, both when it lists their cases and when it runs one.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
program=$1; shift
wine_begin "gtest-$(basename "$program" .exe)-$$"
WINE_TIMEOUT=300 wine_run "$program" "$@" 2>&1 | tr -d '\r'
status=${PIPESTATUS[0]}
exit "$status"

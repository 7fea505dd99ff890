#!/usr/bin/env bash
# The build's checks of the 32-bit kit, over a small program made here with the MinGW compilers:
# the import check passes a kit whose every import its table lists as XP's, and fails one whose
# import the table lacks (naming the line to add), lists as newer than XP, or gives in a bad line;
# the header check passes the 32-bit program and fails it built for a newer subsystem or for x86-64;
# the resources check of every kit names the debug sections the program carries, and none once
# it is stripped.
#   xp_kit_checks_test.sh SOURCE_ROOT WORK_DIR
set -u
root=$1 work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
printf '#include <windows.h>\nint main(void) { return (int)GetTickCount(); }\n' >"$work/program.c"
kit() {
  local name=$1 compiler=$2
  shift 2
  mkdir -p "$work/$name"
  $compiler -O2 -o "$work/$name/program.exe" "$work/program.c" "$@" || fail "compiling the $name program"
}
kit xp i686-w64-mingw32-gcc
kit vista_subsystem i686-w64-mingw32-gcc -Wl,--major-subsystem-version,6,--minor-subsystem-version,0
kit x86_64 x86_64-w64-mingw32-gcc

imports() { bash "$root/scripts/check-xp-imports.sh" "$work/xp" "$1" 2>&1; }

# With an empty table every import is missing, each with the line to add.
: >"$work/empty.txt"
missing=$(imports "$work/empty.txt") && fail "an empty table passed"
grep -qxF '    kernel32.dll GetTickCount RELEASE    # imported by program.exe' <<<"$missing" ||
  fail "the program's own import is not named with its line: $missing"
# Those lines, each given a release, make the whole table.
sed -n 's/^    \([^ ]*\) \([^ ]*\) RELEASE .*/\1 \2 xp/p' <<<"$missing" >"$work/table.txt"
[ "$(wc -l <"$work/table.txt")" -gt 1 ] || fail "too few imports read: $(cat "$work/table.txt")"

while IFS='|' read -r case edit expected_rc expected_text; do
  sed "$edit" "$work/table.txt" >"$work/$case.txt"
  output=$(imports "$work/$case.txt")
  rc=$?
  [ "$rc" = "$expected_rc" ] || fail "$case: ended with $rc, not $expected_rc: $output"
  grep -qF -- "$expected_text" <<<"$output" || fail "$case: no '$expected_text' in: $output"
done <<'CASES'
every import listed|s/ /  /|0|every import of its 1 files is in every import listed.txt
lower case and upper case dll names alike|s/^kernel32.dll/KERNEL32.dll/|0|none newer than Windows XP SP3
a service pack of XP|/GetTickCount /s/ xp$/ xpsp3/|0|every import of its 1 files
one import left out|/ GetTickCount /d|1|    kernel32.dll GetTickCount RELEASE    # imported by program.exe
one import first in Vista|/ GetTickCount /s/ xp$/ vista/|1|program.exe imports kernel32.dll!GetTickCount, first in Windows vista: Windows XP cannot load program.exe
a release the table does not know|/ GetTickCount /s/ xp$/ xpsp4/|1|one of nt4 2000 xp
a line without a release|/ GetTickCount /s/ xp$//|1|is not 'DLL FUNCTION RELEASE'
CASES

while IFS='|' read -r name expected_rc expected_text; do
  output=$(bash "$root/scripts/check-xp-headers.sh" "$work/$name" 2>&1)
  rc=$?
  [ "$rc" = "$expected_rc" ] || fail "headers of the $name program: ended with $rc, not $expected_rc: $output"
  grep -qF -- "$expected_text" <<<"$output" || fail "headers of the $name program: no '$expected_text' in: $output"
done <<'CASES'
xp|0|1 files, each a 32-bit PE file
vista_subsystem|1|program.exe: subsystem version '6.0', Windows XP runs 5.1 or lower
x86_64|1|program.exe: file format 'pei-x86-64', not pei-i386
CASES

# The MinGW runtime brings debug sections into any program linked without stripping.
output=$(bash "$root/scripts/check-kit-resources.sh" "$work/xp" 2.0.1.1 2>&1) && fail "the unstripped program passed: $output"
grep -qE '^program\.exe: .*debug sections [^;]*\.debug_info' <<<"$output" || fail "no debug sections named: $output"
i686-w64-mingw32-strip --strip-all "$work/xp/program.exe"
output=$(bash "$root/scripts/check-kit-resources.sh" "$work/xp" 2.0.1.1 2>&1)
grep -qF 'debug sections' <<<"$output" && fail "the stripped program still has debug sections: $output"

[ "$failures" -eq 0 ] && echo "xp kit checks: all cases passed"
exit "$failures"

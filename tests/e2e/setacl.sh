#!/usr/bin/env bash
# SetACL.exe under Wine, all in one server session (Wine keeps access lists only while its server
# runs): the installer's grant reads back as one inheritable entry for INTERACTIVE (S-1-5-4) with
# the access of release.sh, a second grant adds nothing, the uninstaller's line takes it away
# again (also the full control an older kit granted), a refused line prints the usage and ends
# with 1, a missing key ends with 2.
#   setacl.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use release

# Every step is checked, whatever failed before.
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

wine_begin setacl
mkdir -p "$WINEPREFIX/drive_c/tools"
cp "$kit/SetACL.exe" "$WINEPREFIX/drive_c/tools/SetACL.exe"
copy_probes key_acl
wine_run reg add "HKLM\\$kUsersKey" /v "$kUsersNote" /d prueba /f >/dev/null 2>&1 || fail "reg add"

setacl() { wine_run 'C:\tools\SetACL.exe' "$@"; }
users_entries() { interactive_entries "$users_object"; }
# expect_line WHAT RC ENTRIES ARGS...: the tool run with ARGS ends with RC, and INTERACTIVE's entries
# on the key are then ENTRIES.
expect_line() {
  local what=$1 rc=$2 entries=$3 actual
  shift 3
  setacl "$@" >/dev/null 2>&1
  actual=$?
  [ "$actual" -eq "$rc" ] || fail "$what ended with $actual, not $rc"
  [ "$(users_entries)" = "$entries" ] || fail "after $what: '$(users_entries)', not '$entries'"
}
users=$(tool_object "$users_object")
# The key above ours: a line refused there, and a missing key under it.
above_ours=$(tool_object "MACHINE\\${kRootKey%\\*}")
grant=(-on "$users" -ot reg -actn ace -ace "n:.\\INTERACTIVE;$records_grant_word")
older_grant=(-on "$users" -ot reg -actn ace -ace 'n:.\INTERACTIVE;p:full')
revoke=(-on "$users" -ot reg -actn trustee -trst 'n1:.\INTERACTIVE;ta:remtrst;w:dacl')
refused=(-on "$above_ours" -ot reg -actn ace -ace 'n:.\INTERACTIVE;p:read')
missing_key=(-on "$above_ours\\nada" -ot reg -actn trustee -trst 'n1:.\INTERACTIVE;ta:remtrst;w:dacl')

[ -z "$(users_entries)" ] || fail "INTERACTIVE has an entry before the grant: $(users_entries)"
expect_line "the grant" 0 "$records_grant_entry" "${grant[@]}"
expect_line "a second grant" 0 "$records_grant_entry" "${grant[@]}"
usage=$(setacl "${refused[@]}" 2>&1 >/dev/null | tr -d '\r')
case $usage in *'-actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl"'*) ;; *) fail "no usage text: '$usage'" ;; esac
expect_line "a refused line" 1 "$records_grant_entry" "${refused[@]}"
expect_line "the removal" 0 "" "${revoke[@]}"
wine_run 'C:\probes\key_acl.exe' "$users_object" >/dev/null 2>&1 || fail "the key's list cannot be read after the removal"
expect_line "an older kit's grant" 0 "$power_grant_entry" "${older_grant[@]}"
expect_line "the removal of an older kit's grant" 0 "" "${revoke[@]}"
expect_line "a line on a missing key" 2 "" "${missing_key[@]}"

wine_end
finish setacl

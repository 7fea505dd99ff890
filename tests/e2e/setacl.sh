#!/usr/bin/env bash
# SetACL.exe under Wine, all in one server session (Wine keeps access lists only while its server
# runs): the installer's grant reads back as one inheritable entry for INTERACTIVE (S-1-5-4) with
# the access of release_lib.sh, a second grant adds nothing, the uninstaller's line takes it away
# again (also the full control an older kit granted), a refused line prints the usage and ends
# with 1, a missing key ends with 2.
#   setacl.sh SETACL_EXE KEY_ACL_EXE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-lib.sh"
source "$here/install_lib.sh"
setacl=$1
key_acl=$2

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

wine_begin setacl
mkdir -p "$WINEPREFIX/drive_c/tools"
cp "$setacl" "$WINEPREFIX/drive_c/tools/SetACL.exe"
cp "$key_acl" "$WINEPREFIX/drive_c/tools/key_acl.exe"
key='HKLM\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios'
object='MACHINE\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios'
wine_run reg add "$key" /v Nota /d prueba /f >/dev/null 2>&1 || fail "reg add"

setacl() { wine_run 'C:\tools\SetACL.exe' "$@"; }
interactive_entries() { wine_run 'C:\tools\key_acl.exe' "$object" 2>/dev/null | tr -d '\r' | grep ' S-1-5-4$'; }
grant=(-on 'hklm\software\qlm\noctara\perfil_energetico\usuarios' -ot reg -actn ace -ace "n:.\\INTERACTIVE;$records_grant_word")
older_grant=(-on 'hklm\software\qlm\noctara\perfil_energetico\usuarios' -ot reg -actn ace -ace 'n:.\INTERACTIVE;p:full')
revoke=(-on 'hklm\software\qlm\noctara\perfil_energetico\usuarios' -ot reg -actn trustee
  -trst 'n1:.\INTERACTIVE;ta:remtrst;w:dacl')

[ -z "$(interactive_entries)" ] || fail "INTERACTIVE has an entry before the grant: $(interactive_entries)"
setacl "${grant[@]}" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 0 ] || fail "grant ended with $rc"
[ "$(interactive_entries)" = "$records_grant_entry" ] || fail "after the grant: '$(interactive_entries)'"
setacl "${grant[@]}" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 0 ] || fail "second grant ended with $rc"
[ "$(interactive_entries)" = "$records_grant_entry" ] || fail "after a second grant: '$(interactive_entries)'"

usage=$(setacl -on 'hklm\software\qlm' -ot reg -actn ace -ace 'n:.\INTERACTIVE;p:read' 2>&1 >/dev/null | tr -d '\r')
setacl -on 'hklm\software\qlm' -ot reg -actn ace -ace 'n:.\INTERACTIVE;p:read' >/dev/null 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "a refused line ended with $rc"
case $usage in *'-actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl"'*) ;; *) fail "no usage text: '$usage'" ;; esac
[ "$(interactive_entries)" = "$records_grant_entry" ] || fail "a refused line changed the list"

setacl "${revoke[@]}" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 0 ] || fail "removal ended with $rc"
[ -z "$(interactive_entries)" ] || fail "after the removal: '$(interactive_entries)'"
wine_run 'C:\tools\key_acl.exe' "$object" >/dev/null 2>&1 || fail "the key's list cannot be read after the removal"

setacl "${older_grant[@]}" >/dev/null 2>&1 || fail "an older kit's grant"
[ "$(interactive_entries)" = "$power_grant_entry" ] || fail "after an older kit's grant: '$(interactive_entries)'"
setacl "${revoke[@]}" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 0 ] && [ -z "$(interactive_entries)" ] || fail "an older kit's grant was not taken back: '$(interactive_entries)'"

setacl -on 'hklm\software\qlm\nada' -ot reg -actn trustee -trst 'n1:.\INTERACTIVE;ta:remtrst;w:dacl' >/dev/null 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "a missing key ended with $rc"

wine_end
if [ "$failures" -gt 0 ]; then
  echo "setacl: $failures failure(s)"
  exit 1
fi
echo "setacl: all steps passed"

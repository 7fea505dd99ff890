#!/usr/bin/env bash
# The real kit's package under Wine's Windows Installer: an office installation in Valencian set
# by properties ends with the configuration written, the service registered and the programs in
# place, the installer's log in the package's own log folder; removal leaves nothing of ours; a
# bad property fails the package before the installer runs; an installation whose permission tool
# fails fails the package and leaves the PC as it was, and the next attempt succeeds.
#   msi_install_wine_test.sh SOURCE_ROOT KIT_DIR WORK_DIR RECORD_CALL.exe REGISTRY_SCHEMA.sh
# REGISTRY_SCHEMA.sh: the registry's names the build made for the Wine scripts (tests/harness/harness.sh).
set -u
root=$1 kit=$2 work=$3 record_call=$4
source "$root/tests/harness/wine.sh"
source "$5"
version=$(sed -n 's/^set(NOCTARA_VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")
failures=0
fail() { echo "FAIL $case_name: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
bash "$root/deploy/msi/build-msi.sh" "$kit" "$work/noctara.msi" "$version" win64 || exit 1
wine_begin msi-install
trap 'wine_run sc delete "$kServiceName" >/dev/null 2>&1; wine_cleanup_all' EXIT
package="Z:$(printf '%s' "$work/noctara.msi" | tr / '\\')"
drive=$WINEPREFIX/drive_c
logs="$drive/Program Files/QLM/Noctara-registros"
msiexec() { wine_run msiexec "$@" >/dev/null 2>&1; }
# One value's data as reg prints it (0x1e, Despacho), empty when it is absent.
value() { wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" 'tolower($1) == tolower(name) { print $3 }'; }
present() { wine_run reg query "$1" >/dev/null 2>&1; }

case_name="office installation in Valencian"
WINE_TIMEOUT=180 msiexec /i "$package" /qn TIPO=Despacho IDIOMA=valenciano MINUTOS=30 SINHIBERNAR=1
result=$?
[ "$result" -eq 0 ] || fail "msiexec ended with $result; installer's log: $(cat "$logs/noctara-instalador.log" 2>/dev/null)"
tr -d '\r' <"$logs/noctara-instalador.log" 2>/dev/null | grep -qxF "Código de salida 0." ||
  fail "the installer's log is not in the package's log folder"
root_key="HKLM\\$kRootKey"
while IFS='|' read -r key name expected; do
  actual=$(value "HKLM\\$key" "$name")
  [ "$actual" = "$expected" ] || fail "$name is '$actual', not '$expected'"
done <<VALUES
$kRootKey|$kIdleMinutes|0x1e
$kProfilesKey|$kInstallationType|Despacho
$kProfilesKey|$kLanguage|valenciano
$kDefaultProfileKey|$kHibernation|0x0
VALUES
present "HKLM\\$kServiceKey" || fail "the service is not registered"
wine_run sc query "$kServiceName" 2>/dev/null | tr -d '\r' | grep -q 'STATE *: *4' || fail "the service does not run"
for file in "windows/system32/vatigard.exe" "Program Files/QLM/Noctara/desinstalar.exe" \
            "Program Files/QLM/Noctara/perfilqlm.exe"; do
  [ -f "$drive/$file" ] || fail "$file not installed"
done

case_name="one entry in Programs and Features"
uninstall="HKLM\\${kUninstallKey%\\*}"
code=$(msiinfo export "$work/noctara.msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
entry=$(wine_run reg query "HKLM\\$kUninstallKey" /v "$kUninstallString" 2>/dev/null | tr -d '\r' |
  sed -n "s/.*$kUninstallString *REG_SZ *//p")
[ "$entry" = "\"C:\\windows\\system32\\msiexec.exe\" /x $code" ] || fail "our entry removes with '$entry'"
[ "$(value "${uninstall}\\${code}" SystemComponent)" = 0x1 ] || fail "the package's own entry is shown too"

case_name="removal through our entry"
# The control panel's own client runs the entry's raw command line (msiexec then shows its
# progress: a virtual screen is not needed, it ends by itself).
WINE_TIMEOUT=180 wine_run uninstaller --remove "${kUninstallKey##*\\}" >/dev/null 2>&1
result=$?
[ "$result" -eq 0 ] || fail "the control panel's removal ended with $result; uninstaller's log: $(cat "$logs/noctara-desinstalar.log" 2>/dev/null)"
present "${uninstall}\\${code}" && fail "the package is still registered"
present "$root_key" && fail "the configuration is still there"
present "HKLM\\$kServiceKey" && fail "the service is still registered"
[ -e "$drive/windows/system32/vatigard.exe" ] && fail "vatigard.exe is still there"
[ -e "$drive/Program Files/QLM/Noctara-paquete" ] && fail "the staged kit is still there"

case_name="minutes out of range"
rm -f "$logs/noctara-instalador.log"
WINE_TIMEOUT=180 msiexec /i "$package" /qn MINUTOS=99
result=$?
# Windows ends a package stopped by an error action with 1603 (a fatal error); Wine's engine may
# give 1627 (a function failed). The shell sees the code's low byte.
[ "$result" -eq $((1627 % 256)) ] || [ "$result" -eq $((1603 % 256)) ] ||
  fail "msiexec ended with $result, not as a failed installation"
[ -e "$logs/noctara-instalador.log" ] && fail "the installer ran: $(cat "$logs/noctara-instalador.log")"
present "$root_key" && fail "a refused installation wrote the configuration"

case_name="a failed installation taken back"
# The same kit with a permission tool that ends with 2 while C:\noctara-test\SetACL.exe.exit says so.
cp -r "$kit" "$work/kit-failing"
cp "$record_call" "$work/kit-failing/SetACL.exe"
bash "$root/deploy/msi/build-msi.sh" "$work/kit-failing" "$work/failing.msi" "$version" win64 || exit 1
failing="Z:$(printf '%s' "$work/failing.msi" | tr / '\\')"
rm -f "$logs/noctara-instalador.log"
mkdir -p "$drive/noctara-test" && printf 2 >"$drive/noctara-test/SetACL.exe.exit"
WINE_TIMEOUT=180 msiexec /i "$failing" /qn TIPO=Despacho /l*v "C:\\msi-failing-1.log"
result=$?
[ "$result" -eq $((1627 % 256)) ] || [ "$result" -eq $((1603 % 256)) ] ||
  fail "msiexec ended with $result, not as a failed installation"
log=$(tr -d '\r' <"$logs/noctara-instalador.log" 2>/dev/null)
grep -qxF "Deshaciendo lo que ha hecho esta instalación ..." <<<"$log" || fail "nothing taken back: $log"
grep -qxF "Código de salida 6." <<<"$log" || fail "the installer did not end with 6: $log"
present "$root_key" && fail "the configuration is still there"
present "HKLM\\$kServiceKey" && fail "the service is still registered"
present "HKLM\\$kUninstallKey" && fail "the uninstall entry is still there"
[ -e "$drive/windows/system32/vatigard.exe" ] && fail "vatigard.exe is still there"
[ -e "$drive/Program Files/QLM/Noctara" ] && fail "the program folder is still there"
rm -f "$drive/noctara-test/SetACL.exe.exit"
WINE_TIMEOUT=180 msiexec /i "$failing" /qn TIPO=Despacho /l*v "C:\\msi-failing-2.log"
result=$?
# Windows Installer's own log of the attempt says why, should it fail.
[ "$result" -eq 0 ] || fail "the second attempt ended with $result: $(cat "$logs/noctara-instalador.log" 2>/dev/null)
$(iconv -f UTF-16LE -t UTF-8 "$drive/msi-failing-2.log" 2>/dev/null | tr -d '\r' | grep -iE 'return value 3|error|already' | tail -15)"
present "HKLM\\$kServiceKey" || fail "the second attempt registered no service"
WINE_TIMEOUT=180 msiexec /x "$failing" /qn

[ "$failures" -eq 0 ] && echo "msi installation under wine: all checks passed"
exit $((failures > 0))

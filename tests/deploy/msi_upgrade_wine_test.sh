#!/usr/bin/env bash
# An upgrade through Wine's Windows Installer: the package of this tree's release installs an office
# PC, a user's record, the service's totals and settings the installation does not write are there;
# then the package of the next release, built from the same sources in a tree of its own, is
# installed over it with msiexec /i. Wine's engine removes the older product with a plain removal
# (it tells it nothing of the upgrade) after the new package has kept the data: the record, the
# totals and those settings are there again, the new installation's own settings are its own, the
# kept copy is gone, and the service runs the new program. Then the new package removed as Windows
# removes one a later release replaces keeps them by itself, and a plain removal deletes all.
#   msi_upgrade_wine_test.sh SOURCE_ROOT KIT_DIR WORK_DIR NEXT_TREE SCHEMA
# NEXT_TREE is the next release's build folder: beside this tree's, so that the compiler cache
# finds the same relative paths and compiles only what the version changes. SCHEMA is the shell file
# of the registry's names the build makes.
set -u
root=$1 kit=$2 work=$3 next_tree=$4
source "$root/tests/harness/wine.sh"
source "$5"
failures=0
fail() { echo "FAIL $case_name: $*"; failures=$((failures + 1)); }

# This tree's release, and the next one: the patch number one higher, build 1.
version=$(sed -n 's/^NOCTARA_VERSION:STRING=//p' "$(dirname "$kit")/CMakeCache.txt")
IFS=. read -r major minor patch _ <<<"$version"
next_version=$major.$minor.$((patch + 1)).1
release=$major.$minor.$patch next_release=$major.$minor.$((patch + 1))

mkdir -p "$work"
rm -rf "$work/old.msi" "$work/new.msi" "$work/logs"
case_name="the next release built"
cmake -S "$root" -B "$next_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOCTARA_VERSION="$next_version" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DNOCTARA_TESTS=OFF >"$work/next-configure.log" 2>&1 &&
  cmake --build "$next_tree" -j2 --target kit >"$work/next-build.log" 2>&1 ||
  { tail -40 "$work/next-configure.log" "$work/next-build.log"; exit 1; }
next_kit=$(sed -n 's/^NOCTARA_KIT_DIR:PATH=//p' "$next_tree/CMakeCache.txt")
bash "$root/deploy/msi/build-msi.sh" "$kit" "$work/old.msi" "$release" win64 || exit 1
bash "$root/deploy/msi/build-msi.sh" "$next_kit" "$work/new.msi" "$next_release" win64 || exit 1

wine_begin msi-upgrade
trap 'wine_run sc delete "$kServiceName" >/dev/null 2>&1; wine_cleanup_all' EXIT
drive=$WINEPREFIX/drive_c
logs="$drive/Program Files/QLM/Noctara-registros"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# One value's data as reg prints it (0x1e, Despacho), empty when it is absent.
value() { wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" 'tolower($1) == tolower(name) { print $3 }'; }
present() { wine_run reg query "$1" >/dev/null 2>&1; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
config="HKLM\\$kRootKey"
record="HKLM\\$kUsersKey\\ana"
savings="HKLM\\$kSavingsKey"
kept="HKLM\\$kKeptDataKey"
uninstall="HKLM\\${kUninstallKey%\\*}"

case_name="the older release installed"
WINE_TIMEOUT=180 wine_run msiexec /i "$(windows_path "$work/old.msi")" /qn TIPO=Despacho MINUTOS=30 >/dev/null 2>&1 ||
  fail "msiexec ended with $?: $(cat "$logs/noctara-instalador.log" 2>/dev/null)"
# A user's record as the profile tool writes it, the totals as the service keeps them, and settings
# an administrator added by hand that no installation writes.
{
  for field in "$kMonitorAc" "$kMonitorDc" "$kDiskAc" "$kDiskDc" "$kStandByAc" "$kStandByDc" "$kHibernateAc" "$kHibernateDc"; do
    wine_run reg add "$record" /v "$field" /t REG_DWORD /d 7 /f
  done
  wine_run reg add "$record" /v "$kProfileDate" /d 16/12/2026 /f
  wine_run reg add "$savings" /v "$kMinutesOffTotal" /t REG_DWORD /d 1234 /f
  wine_run reg add "$savings" /v "$kLastOrderTime" /d "2026-12-16 22:15:00" /f
  wine_run reg add "$config" /v "$kPowerWatts" /t REG_DWORD /d 85 /f
  wine_run reg add "$config" /v "$kExcludedPrograms" /d copia.exe /f
} >/dev/null 2>&1
[ "$(value "$record" "$kHibernateDc")" = 0x7 ] || fail "the record was not written"

case_name="the next release installed over it"
WINE_TIMEOUT=300 wine_run msiexec /i "$(windows_path "$work/new.msi")" /qn TIPO=Aula /l*v 'C:\msi-upgrade.log' \
  >/dev/null 2>&1
result=$?
[ "$result" -eq 0 ] || fail "msiexec ended with $result; installer's log: $(cat "$logs/noctara-instalador.log" 2>/dev/null)
$(iconv -f UTF-16LE -t UTF-8 "$drive/msi-upgrade.log" 2>/dev/null | tr -d '\r' | grep -iE 'return value 3|error' | tail -15)"
tr -d '\r' 2>/dev/null <"$logs/noctara-conservar.log" | grep -qxF "Código de salida 0." ||
  fail "the data was not kept before the older release's removal: $(cat "$logs/noctara-conservar.log" 2>/dev/null)"

case_name="what the upgrade keeps"
while IFS='|' read -r key name expected; do
  actual=$(value "$key" "$name")
  [ "$actual" = "$expected" ] || fail "$key $name is '$actual', not '$expected'"
done <<VALUES
$record|$kMonitorAc|0x7
$record|$kHibernateDc|0x7
$record|$kProfileDate|16/12/2026
$savings|$kMinutesOffTotal|0x4d2
$config|$kPowerWatts|0x55
$config|$kExcludedPrograms|copia.exe
$config|$kIdleMinutes|0xf
HKLM\\$kProfilesKey|$kInstallationType|Aula
VALUES
# A value with a blank in it, as reg prints it whole.
order=$(wine_run reg query "$savings" /v "$kLastOrderTime" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[ "$order" = "2026-12-16 22:15:00" ] || fail "the order to be counted is '$order'"
present "$kept" && fail "the kept copy is still there"

case_name="the new program runs"
wine_run sc query $kServiceName 2>/dev/null | tr -d '\r' | grep -q 'STATE *: *4' || fail "the service does not run"
cmp -s "$drive/windows/system32/vatigard.exe" "$next_kit/vatigard.exe" || fail "vatigard.exe is not the new release's"
wine_events | grep -qxF "I|Versión de Noctara: $next_version" || fail "the service did not say version $next_version"
[ "$(value "HKLM\\$kUninstallKey" DisplayVersion)" = "$next_release" ] || fail "the uninstall entry is not the new one's"
present "$uninstall\\$(product_code "$work/old.msi")" && fail "the older package is still registered"
present "$uninstall\\$(product_code "$work/new.msi")" || fail "the new package is not registered"

case_name="a removal for a later upgrade"
# As Windows removes a package that a newer one replaces: with UPGRADINGPRODUCTCODE set, which Wine's
# own upgrade does not set. The uninstaller keeps the data itself.
WINE_TIMEOUT=180 wine_run msiexec /x "$(windows_path "$work/new.msi")" /qn \
  "UPGRADINGPRODUCTCODE={00000000-0000-0000-0000-000000000001}" >/dev/null 2>&1 || fail "msiexec /x ended with $?"
tr -d '\r' 2>/dev/null <"$logs/noctara-desinstalar.log" | grep -qxF "Código de salida 0." ||
  fail "the removal failed: $(cat "$logs/noctara-desinstalar.log" 2>/dev/null)"
present "$config" && fail "the configuration is still there"
[ "$(value "$kept\\${kUsersKey#"$kRootKey\\"}\\ana" "$kHibernateDc")" = 0x7 ] ||
  fail "the record was not kept"
WINE_TIMEOUT=180 wine_run msiexec /i "$(windows_path "$work/new.msi")" /qn TIPO=Aula >/dev/null 2>&1 ||
  fail "the installation again ended with $?"
[ "$(value "$record" "$kHibernateDc")" = 0x7 ] || fail "the record did not come back"

case_name="a removal afterwards"
WINE_TIMEOUT=180 wine_run msiexec /x "$(windows_path "$work/new.msi")" /qn >/dev/null 2>&1 || fail "msiexec /x ended with $?"
present "$config" && fail "the configuration is still there"
present "$kept" && fail "a kept copy is there"

[ "$failures" -eq 0 ] && echo "msi upgrade under wine: all checks passed"
exit $((failures > 0))

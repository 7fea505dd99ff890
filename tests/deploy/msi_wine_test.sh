#!/usr/bin/env bash
# The package under Wine's own Windows Installer, with recording stand-ins as Instalador.exe and
# desinstalar.exe: the properties given to msiexec reach the installer as its switches, removal
# runs the uninstaller and takes the staged kit away, a refusal by the installer fails the
# package and leaves nothing installed, and so does a property value that is not one of its forms.
#   msi_wine_test.sh SOURCE_ROOT RECORD_CALL_EXE KIT_DIR WORK_DIR
set -u
root=$1 record_call=$2 kit_files=$3 work=$4
source "$root/tests/harness/wine.sh"
version=$(sed -n 's/^set(NOCTARA_VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")
failures=0
fail() { echo "FAIL $case_name: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work/kit"
# The package holds the kit's own files; its folders (the splash's slides, the templates) stay out.
find "$kit_files" -maxdepth 1 -type f -exec cp {} "$work/kit/" \;
cp "$record_call" "$work/kit/Instalador.exe"
cp "$record_call" "$work/kit/desinstalar.exe"
bash "$root/deploy/msi/build-msi.sh" "$work/kit" "$work/noctara.msi" "$version" win64 || exit 1
code=$(msiinfo export "$work/noctara.msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')

wine_begin msi
package="Z:$(printf '%s' "$work/noctara.msi" | tr / '\\')"
record=$WINEPREFIX/drive_c/noctara-test
staging=$WINEPREFIX/drive_c/Program\ Files/QLM/Noctara-paquete
log_switch() { printf '/log="C:\\Program Files\\QLM\\Noctara-registros\\noctara-%s.log"' "$1"; }
# msiexec's exit code, and the stand-in's recorded command lines, one per line.
msiexec() { wine_run msiexec "$@" >/dev/null 2>&1; }
recorded() { tr -d '\r' <"$record/$1.log" 2>/dev/null; }

case_name="installation with every property"
msiexec /i "$package" /qn TIPO=Despacho IDIOMA=valenciano MINUTOS=30 PERFIL=10,5,15,10,20,15,30,20 SINPERFIL=1 \
  SINHIBERNAR=1
result=$?
[ "$result" -eq 0 ] || fail "msiexec ended with $result"
expected="/quiet /tipo=Despacho /paquete=$code /idioma=valenciano /minutos=30 /perfil=10,5,15,10,20,15,30,20 /sinperfil /sinhibernar $(log_switch instalador)"
[ "$(recorded Instalador.exe)" = "$expected" ] || fail "installer started with '$(recorded Instalador.exe)', not '$expected'"
for file in "$kit_files"/*; do
  [ -f "$file" ] || continue
  [ -f "$staging/$(basename "$file")" ] || fail "$(basename "$file") not staged"
done

case_name="removal"
msiexec /x "$package" /qn
result=$?
[ "$result" -eq 0 ] || fail "msiexec /x ended with $result"
[ "$(recorded desinstalar.exe)" = "/quiet $(log_switch desinstalar)" ] || fail "uninstaller started with '$(recorded desinstalar.exe)'"
[ -e "$staging/vatigard.exe" ] && fail "the staged kit is still there"
[ "$(recorded Instalador.exe | wc -l)" -eq 1 ] || fail "the installer ran again on removal"

case_name="installation with the defaults, refused by the installer"
rm -f "$record"/*.log
echo 4 >"$record/Instalador.exe.exit"
msiexec /i "$package" /qn
result=$?
# Windows ends a package whose custom action failed with 1603 (a fatal error), Wine's engine with
# 1627 (a function failed); the shell sees either code's low byte.
[ "$result" -eq $((1603 % 256)) ] || [ "$result" -eq $((1627 % 256)) ] ||
  fail "msiexec ended with $result, not as a failed installation"
[ "$(recorded Instalador.exe)" = "/quiet /tipo=Aula /paquete=$code $(log_switch instalador)" ] || fail "installer started with '$(recorded Instalador.exe)'"
[ -e "$staging/vatigard.exe" ] && fail "a refused installation left the kit staged"
[ -e "$record/desinstalar.exe.log" ] && fail "a refused installation ran the uninstaller"

case_name="a property whose value carries a switch of its own"
rm -f "$record"/*.log "$record/Instalador.exe.exit"
for property in 'TIPO=Aula /log=C:\x.log' 'MINUTOS=30 /log=C:\x.log' 'MINUTOS=4' 'PERFIL=10,5,15,10,20,15,30,20/log=C:\x.log'; do
  msiexec /i "$package" /qn "$property"
  result=$?
  [ "$result" -eq $((1603 % 256)) ] || [ "$result" -eq $((1627 % 256)) ] ||
    fail "$property: msiexec ended with $result, not as a failed installation"
  [ -e "$record/Instalador.exe.log" ] && fail "$property: the installer ran ($(recorded Instalador.exe))"
  [ -e "$staging/vatigard.exe" ] && fail "$property: the kit was staged"
  rm -f "$record"/*.log
done

[ "$failures" -eq 0 ] && echo "msi under wine: all checks passed"
exit $((failures > 0))

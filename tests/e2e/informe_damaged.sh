#!/usr/bin/env bash
# informe.exe under Wine (its real XmlLite) on damaged copies of a small good export, made by
# informe_damage.py with a fixed seed: bytes flipped, cut anywhere, NULs and control characters in
# texts, huge numbers, names and texts, deep nesting, a DTD, other encodings, empty files, and the
# inputs that once hung the reader. For every one: the program ends within its bound (the reader's
# 20-second watchdog and a little), does not crash, and either writes the report (exit 0, both
# files whole) or refuses the export (exit 3, its message naming the file), leaving no temporary
# file and, when it refuses, the previous report as it was. The good export in UTF-16, under another root and without one is
# read as it is; files of other elements are refused.
#   informe_damaged.sh TOOLS_DIR KIT_DIR [COUNT [SEED]]
# COUNT inputs (40 by default; NOCTARA_DAMAGED_INPUTS overrides it, for the larger sets run by hand).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/harness.sh" "$@"
count=${NOCTARA_DAMAGED_INPUTS:-${3:-40}} seed=${4:-20261005}
bound=25

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

wine_begin informe_damaged
folder=$WINEPREFIX/drive_c/informes
mkdir -p "$folder/danados"
cp "$kit/informe.exe" "$folder/informe.exe"
cd "$folder" || exit 1
python3 "$here/informe_export.py" school bueno.xml 3 3 2
python3 "$here/informe_damage.py" bueno.xml danados "$count" "$seed"
report() { wine_run 'C:\informes\informe.exe' "$@" >"$folder/output.txt" 2>"$folder/error.txt"; }

report bueno.xml; rc=$?
[ "$rc" -eq 0 ] || fail "the good export ended with $rc: $(cat error.txt)"
good=$(grep -v '^Informe escrito' output.txt)

for input in danados/*.xml; do
  name=$(basename "$input")
  before=$(md5sum informe-noctara.csv informe-noctara.html)
  started=$(date +%s)
  report "danados\\$name"; rc=$?
  took=$(($(date +%s) - started))
  [ "$took" -le "$bound" ] || fail "$name took $took s"
  case $rc in
    0)
      # The PCs' section ends with the totals; the rooms and the reasons follow after an empty line.
      tr -d '\r' <informe-noctara.csv | awk '$0 == "" { exit } { last = $0 } END { print last }' | grep -q '^Total;' ||
        fail "$name: the CSV written has no totals line"
      tail -n1 informe-noctara.html | grep -qx '</html>' || fail "$name: the page written is not whole"
      ;;
    3)
      [ "$(md5sum informe-noctara.csv informe-noctara.html)" = "$before" ] || fail "$name changed the report it refused"
      grep -qF "$name" error.txt || fail "$name was refused without naming it: $(cat error.txt)"
      ;;
    *) fail "$name ended with $rc: $(head -c 300 error.txt)" ;;
  esac
  case $name in
    *-whole.xml)
      [ "$rc" -eq 0 ] && [ "$(grep -v '^Informe escrito' output.txt)" = "$good" ] ||
        fail "$name, the good export in another form, was not read as it: $rc $(cat output.txt error.txt)"
      ;;
    *-refused.xml) [ "$rc" -eq 3 ] || fail "$name, no export of events, ended with $rc" ;;
  esac
  ls ./*.tmp danados/*.tmp >/dev/null 2>&1 && fail "$name left temporary files: $(ls ./*.tmp danados/*.tmp 2>/dev/null)"
  echo "$name: $rc in $took s"
done

wine_end
if [ "$failures" -gt 0 ]; then
  echo "informe_damaged: $failures failure(s)"
  exit 1
fi
echo "informe_damaged: all $count inputs passed"

#!/usr/bin/env bash
# informe.exe under Wine on an export of three PCs over a month (informe_export.py month): its CSV
# is the expected one line by line (UTF-8 with its mark, CRLF), its console gives the totals and the
# skipped events. Then four PCs in two rooms over a new year (informe_export.py rooms: a cleared log,
# an event anyone could have written, other programs' events between ours, a PC kept on by a
# program, one hibernated with a session open), placed in their rooms by a list: its CSV is the
# expected one line by line, and its page, opened in headless Chromium in a window 1000 pixels wide,
# has no horizontal scroll bar and is photographed as informe-report.png into
# ${NOCTARA_ARTIFACTS:-$PWD/artifacts}. A 17 MB export of 210 PCs is read whole. A
# cut-off export, one broken inside, a text file and a missing file each end with 3 at once and
# leave the last report as it was; outputs that are the export or each other end with 2 and write
# nothing; a bad switch ends with 2, /? with 0 and the usage.
#   informe_report.sh TOOLS_DIR KIT_DIR EXPECTED_CSV EXPECTED_ROOMS_CSV ROOMS_LIST
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../harness/harness.sh" "$@"
informe=$kit/informe.exe expected=$(realpath "$3") expected_rooms=$(realpath "$4") rooms_list=$(realpath "$5")
artifacts=$(realpath -m "${NOCTARA_ARTIFACTS:-$PWD/artifacts}")

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

wine_begin informe
folder=$WINEPREFIX/drive_c/informes
mkdir -p "$folder" "$artifacts"
cp "$informe" "$folder/informe.exe"
python3 "$here/informe_export.py" month "$folder/eventos.xml"
cd "$folder" || exit 1
# The report's console output goes to output.txt and error.txt; its exit code is the function's.
report() { wine_run 'C:\informes\informe.exe' "$@" >"$folder/output.txt" 2>"$folder/error.txt"; }
said() { tr -d '\r' <"$folder/output.txt"; }

report eventos.xml /precio=0,20; rc=$?
output=$(said)
[ "$rc" -eq 0 ] || fail "the month's report ended with $rc: $(cat error.txt)"
# same_lines CSV EXPECTED: the CSV (its UTF-8 mark aside, its lines ending in CRLF) is the expected
# file line by line.
same_lines() {
  local csv=$1 wanted_file=$2 line=0 wanted got
  [ "$(head -c 3 "$csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$csv has no UTF-8 mark"
  [ "$(grep -c $'\r$' "$csv")" -eq "$(wc -l <"$csv")" ] || fail "the lines of $csv do not end in CRLF"
  while IFS= read -r wanted || [ -n "$wanted" ]; do
    line=$((line + 1))
    got=$(sed -n "${line}p" "$csv" | sed '1s/^\xEF\xBB\xBF//' | tr -d '\r')
    [ "$got" = "$wanted" ] || fail "$csv line $line: '$got', expected '$wanted'"
  done <"$wanted_file"
  [ "$(wc -l <"$csv")" -eq "$line" ] || fail "$csv has $(wc -l <"$csv") lines, expected $line"
}
same_lines informe-noctara.csv "$expected"
for said in "PC con sucesos: 3" "kWh ahorrados: 48,14" "Importe ahorrado: 9,63" \
            "Sucesos omitidos: 1 de otros orígenes, 0 con un texto que no es del servicio, 15 repetidos."; do
  grep -qxF "$said" <<<"$output" || fail "the console does not say '$said': $output"
done
grep -c '<svg' informe-noctara.html | grep -qx 3 || fail "the page has not its three pictures"

# Four PCs in two rooms, placed by a list (UTF-8, CRLF), with carbon at 0,2 kg per kWh.
python3 "$here/informe_export.py" rooms "$folder/salas-eventos.xml"
cp "$rooms_list" "$folder/salas.csv"
report salas-eventos.xml /salas=salas.csv /precio=0,15 /co2=0,2 /html=salas.html /csv=salas-informe.csv; rc=$?
output=$(said)
[ "$rc" -eq 0 ] || fail "the rooms' report ended with $rc: $(cat error.txt)"
same_lines salas-informe.csv "$expected_rooms"
for said in "PC con sucesos: 4" "Hibernaciones con la sesión abierta: 1" "kg de CO2 evitados: 8,99" \
            "Sucesos omitidos: 77 de otros orígenes, 0 con un texto que no es del servicio, 4 repetidos."; do
  grep -qxF "$said" <<<"$output" || fail "the console does not say '$said': $output"
done

# The page as a browser draws it in a window 1000 pixels wide: as wide as the window (no horizontal
# scroll bar), read from a copy that writes its own width into its title; then photographed for the
# contact sheet.
sed 's|</body>|<script>document.title = "ancho " + document.documentElement.scrollWidth;</script></body>|' \
  salas.html >ancho.html
width=$(chromium --headless --no-sandbox --disable-gpu --window-size=1000,1500 --dump-dom \
  "file://$folder/ancho.html" 2>/dev/null </dev/null | sed -n 's|.*<title>ancho \([0-9]*\)</title>.*|\1|p')
[ -n "$width" ] && [ "$width" -le 1000 ] || fail "the page is ${width:-?} pixels wide in a window of 1000"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,2200 \
  --screenshot="$artifacts/informe-report.png" "file://$folder/salas.html" >/dev/null 2>&1 </dev/null
[ -s "$artifacts/informe-report.png" ] || fail "Chromium photographed nothing"

# A bigger export (17 MB) whose pieces, as Wine's reader asks for them, end inside accented letters:
# read whole all the same.
python3 "$here/informe_export.py" school grande.xml 210 5 15
report grande.xml /html=grande.html /csv=grande.csv; rc=$?
[ "$rc" -eq 0 ] && grep -qxF "PC con sucesos: 210" <<<"$(said)" || fail "the bigger export ended with $rc: $(said) $(cat error.txt)"
rm -f grande.xml

# Exports that cannot be read whole: refused at once, the last report left as it was.
before=$(md5sum informe-noctara.csv informe-noctara.html)
head -c 100000 eventos.xml >cortado.xml
python3 - <<'PY'
text = open("eventos.xml", encoding="utf-8").read()
at = text.index("</System>", 50000)
open("roto.xml", "w", encoding="utf-8").write(text[:at] + text[at + 9:])
PY
printf 'hola\r\n</Eventos>\r\n' >texto.xml
for bad in cortado.xml roto.xml texto.xml falta.xml; do
  started=$(date +%s)
  report "$bad" /precio=0,20; rc=$?
  [ "$rc" -eq 3 ] || fail "$bad ended with $rc: $(cat error.txt)"
  [ $(($(date +%s) - started)) -le 10 ] || fail "$bad took $(($(date +%s) - started)) s"
done
[ "$(md5sum informe-noctara.csv informe-noctara.html)" = "$before" ] || fail "a refused export changed the report"
ls ./*.tmp >/dev/null 2>&1 && fail "temporary files left: $(ls ./*.tmp)"

# Outputs that are the export or each other, however spelled: refused with 2, nothing written, the
# export and the last report as they were; a file called as the temporary one is left alone.
export_sum=$(md5sum eventos.xml)
for outputs in "/csv=eventos.xml" "/html=.\\EVENTOS.XML" "/csv=C:\\informes\\..\\informes\\eventos.xml" \
               "/html=uno.html /csv=UNO.html" "/html=informe-noctara.csv"; do
  # shellcheck disable=SC2086
  report eventos.xml $outputs; rc=$?
  [ "$rc" -eq 2 ] || fail "$outputs ended with $rc: $(cat error.txt)"
  grep -qF "es la exportación de sucesos o el otro fichero del informe" error.txt || fail "$outputs: $(cat error.txt)"
done
[ "$(md5sum eventos.xml)" = "$export_sum" ] || fail "an output refused changed the export"
[ "$(md5sum informe-noctara.csv informe-noctara.html)" = "$before" ] || fail "an output refused changed the report"
ls uno.html UNO.html ./*.tmp >/dev/null 2>&1 && fail "a refused output left files: $(ls uno.html UNO.html ./*.tmp 2>/dev/null)"
echo "de alguien" >informe-noctara.csv.tmp
report eventos.xml; rc=$?
[ "$rc" -eq 0 ] && [ "$(cat informe-noctara.csv.tmp)" = "de alguien" ] || fail "the report wrote over a file of its temporary name ($rc)"
rm -f informe-noctara.csv.tmp
ls ./*.tmp >/dev/null 2>&1 && fail "temporary files left: $(ls ./*.tmp)"

report eventos.xml /precio=gratis; rc=$?
[ "$rc" -eq 2 ] || fail "a bad price ended with $rc"
report /?; rc=$?
usage=$(said)
[ "$rc" -eq 0 ] && grep -qF "Uso: informe.exe EVENTOS.xml" <<<"$usage" || fail "/? ended with $rc: $usage"

wine_end
if [ "$failures" -gt 0 ]; then
  echo "informe_report: $failures failure(s)"
  exit 1
fi
echo "informe_report: all steps passed"

#!/usr/bin/env bash
# Figures for the report, under Wine (builds nothing; give it the build's folder of Wine tools, whose
# xml_bare_pass.exe it runs, and the kit, whose informe.exe it runs): an export of
# PCS PCs (300) over DAYS school days (180), LOGONS logons a day on each (15), about a million
# events, and one of half the days; for each, the file's size and events, then side by side on the
# same file a bare XmlLite pass (every node, attribute and text read, nothing else: the floor) and
# informe.exe, each with its wall time and peak resident memory (GNU time's maximum resident set of
# the Windows process, Wine's own libraries included), and the ratio of the two times. Memory should
# stay flat from the small file to the big one. With NOCTARA_INFORME_BEFORE naming an earlier build's
# informe.exe, that one runs on the same file too, for a change's cost. On a machine shared with other
# work the programs run in NOCTARA_BENCH_ROUNDS rounds (3), one after another within each, and each
# time given is its fastest round (the one least held up), each memory its largest.
#   informe_bench.sh TOOLS_DIR KIT_DIR [PCS] [DAYS] [LOGONS]
set -u
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$(dirname "$0")/../harness/harness.sh" "$@"
informe=$kit/informe.exe pcs=${3:-300} days=${4:-180} logons=${5:-15}

wine_begin informe_bench
folder=$WINEPREFIX/drive_c/informes
mkdir -p "$folder"
cp "$informe" "$folder/informe.exe"
cp "$tools/xml_bare_pass.exe" "$folder/xml_bare_pass.exe"
before=${NOCTARA_INFORME_BEFORE:-} rounds=${NOCTARA_BENCH_ROUNDS:-3}
[ -z "$before" ] || cp "$before" "$folder/informe-antes.exe"
cd "$folder" || exit 1
# measure NAME COMMAND...: the command under Wine on the export of $size days; its exit code, wall
# seconds and peak memory (MB) as NAME_rc, NAME_wall and NAME_peak, the fastest and the largest of
# the rounds so far (NAME_wall empty before the first).
measure() {
  local name=$1
  shift
  WINE_TIMEOUT=900 /usr/bin/time -v -o "time-$name-$size.txt" timeout 900 wine "$@" </dev/null \
    >"output-$name-$size.txt" 2>&1
  local rc=$? wall peak
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "time-$name-$size.txt" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "time-$name-$size.txt")
  local fastest="${name}_wall" largest="${name}_peak"
  if [ -z "${!fastest}" ] || awk -v a="$wall" -v b="${!fastest}" 'BEGIN { exit !(a < b) }'; then
    printf -v "${name}_wall" '%s' "$wall"
  fi
  [ $((peak / 1024)) -gt "${!largest:-0}" ] && printf -v "${name}_peak" '%s' $((peak / 1024))
  printf -v "${name}_rc" '%s' "$rc"
  return 0
}
for size in $((days / 2)) "$days"; do
  python3 "$here/informe_export.py" school "eventos-$size.xml" "$pcs" "$size" "$logons"
  events=$(grep -o '<Event ' "eventos-$size.xml" | wc -l)
  bare_wall='' informe_wall='' antes_wall='' bare_peak=0 informe_peak=0 antes_peak=0
  for ((round = 1; round <= rounds; round++)); do
    measure bare 'C:\informes\xml_bare_pass.exe' "eventos-$size.xml"
    measure informe 'C:\informes\informe.exe' "eventos-$size.xml" /precio=0,15 /html=informe-$size.html \
      /csv=informe-$size.csv
    [ -z "$before" ] || measure antes 'C:\informes\informe-antes.exe' "eventos-$size.xml" /precio=0,15 \
      /html=antes-$size.html /csv=antes-$size.csv
  done
  printf '== %d PCs, %d days: %d MB, %d events; the fastest of %d rounds\n' "$pcs" "$size" \
    $(($(stat -c %s "eventos-$size.xml") / 1048576)) "$events" "$rounds"
  printf '   bare XmlLite pass: exit %d, wall %s s, peak memory %d MB (%s)\n' "$bare_rc" "$bare_wall" "$bare_peak" \
    "$(tr -d '\r' <"output-bare-$size.txt")"
  printf '   informe.exe:       exit %d, wall %s s, peak memory %d MB\n' "$informe_rc" "$informe_wall" "$informe_peak"
  printf '   ratio informe.exe / bare pass: %s\n' "$(awk -v a="$informe_wall" -v b="$bare_wall" 'BEGIN { printf "%.2f", a / b }')"
  if [ -n "$before" ]; then
    printf '   the earlier informe.exe: exit %d, wall %s s, peak memory %d MB, ratio to the bare pass %s\n' "$antes_rc" \
      "$antes_wall" "$antes_peak" "$(awk -v a="$antes_wall" -v b="$bare_wall" 'BEGIN { printf "%.2f", a / b }')"
  fi
  tr -d '\r' <"output-informe-$size.txt" | sed 's/^/   /'
  rm -f "eventos-$size.xml"
done
wine_end

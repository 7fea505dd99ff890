#!/usr/bin/env bash
# Figures for the report, under Wine (builds nothing; give it the build's folder of Wine tools and
# the kit, whose informe.exe it runs): an export of
# PCS PCs (300) over DAYS school days (180), LOGONS logons a day on each (15), about a million
# events, and one of half the days; for each, the file's size and events, and informe.exe's wall
# time and peak resident memory (GNU time's maximum resident set of the Windows process, Wine's
# own libraries included). Memory should stay flat from the small file to the big one.
#   informe_bench.sh TOOLS_DIR KIT_DIR [PCS] [DAYS] [LOGONS]
set -u
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$(dirname "$0")/../harness/harness.sh" "$@"
informe=$kit/informe.exe pcs=${3:-300} days=${4:-180} logons=${5:-15}

wine_begin informe_bench
folder=$WINEPREFIX/drive_c/informes
mkdir -p "$folder"
cp "$informe" "$folder/informe.exe"
cd "$folder" || exit 1
for size in $((days / 2)) "$days"; do
  python3 "$here/informe_export.py" school "eventos-$size.xml" "$pcs" "$size" "$logons"
  events=$(grep -o '<Event ' "eventos-$size.xml" | wc -l)
  WINE_TIMEOUT=900 /usr/bin/time -v -o "time-$size.txt" timeout 900 wine 'C:\informes\informe.exe' "eventos-$size.xml" \
    /precio=0,15 /html=informe-$size.html /csv=informe-$size.csv </dev/null >"output-$size.txt" 2>&1
  rc=$?
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "time-$size.txt")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "time-$size.txt")
  printf '== %d PCs, %d days: %d MB, %d events; exit %d, wall %s, peak memory %d MB\n' "$pcs" "$size" \
    $(($(stat -c %s "eventos-$size.xml") / 1048576)) "$events" "$rc" "$wall" $((peak / 1024))
  tr -d '\r' <"output-$size.txt" | sed 's/^/   /'
  rm -f "eventos-$size.xml"
done
wine_end

#!/usr/bin/env bash
# The energy report's page as headless Chromium draws it (the Wine test e2e.informe_report takes the
# photograph), added below a contact sheet with its label.
#   report-picture.sh SHEET.png
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
sheet=$1
folder=$(dirname "$sheet")/report
rm -rf "$folder" && mkdir -p "$folder"
echo "== the energy report of a month of three PCs, in Chromium (into $folder)"
NOCTARA_ARTIFACTS=$folder ctest --test-dir "$root/build/win64" -R '^e2e\.informe_report$' 2>&1 |
  grep -E 'Test +#|tests passed|tests failed'
picture=$folder/informe-report.png
[ -f "$picture" ] || { echo "the report was not photographed"; exit 1; }
if [ -f "$sheet" ]; then
  montage -label 'informe-report' -geometry '600x900>+6+6' -background '#dddddd' -pointsize 12 "$picture" \
    "$folder/labelled.png"
  convert "$sheet" "$folder/labelled.png" -background '#dddddd' -gravity west -append "$sheet"
else
  montage -label 'informe-report' -geometry '600x900>+6+6' -background '#dddddd' -pointsize 12 "$picture" "$sheet"
fi
echo "== the report added to $sheet"

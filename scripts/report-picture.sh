#!/usr/bin/env bash
# The energy report's page as headless Chromium drew it (the Wine test e2e.informe_report takes the
# photograph), added below a contact sheet with its label.
#   report-picture.sh PICTURE.png SHEET.png
set -u
picture=$1
sheet=$2
[ -f "$picture" ] || { echo "the report was not photographed"; exit 1; }
labelled=$(dirname "$picture")/labelled.png
if [ -f "$sheet" ]; then
  montage -label 'informe-report' -geometry '600x900>+6+6' -background '#dddddd' -pointsize 12 "$picture" "$labelled"
  convert "$sheet" "$labelled" -background '#dddddd' -gravity west -append "$sheet"
else
  montage -label 'informe-report' -geometry '600x900>+6+6' -background '#dddddd' -pointsize 12 "$picture" "$sheet"
fi
echo "== the report added to $sheet"

#!/usr/bin/env bash
# The programs' real windows under Wine, photographed while the end-to-end tests drive them: the
# whole cycle of an office PC (wizard, profile tool, uninstaller), the same PC on Windows XP (the
# wizard and the uninstaller, which there also grant and take back the power keys' permissions),
# then the wizard's other language and refusals, the profile tool's boxes and the warning of a PC
# left logged on in both languages, into artifacts/windows/; then one contact sheet of the telling
# pictures, in the order of the story, with the energy report's page below: artifacts/contact-sheet.png. Says how long it took.
set -u
started=$SECONDS
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sheet=${NOCTARA_ARTIFACTS:-$root/artifacts}/contact-sheet.png
# A folder of their own: the rest of artifacts/ (the show's screenshot) stays.
artifacts=$(dirname "$sheet")/windows
report=$(dirname "$sheet")/report
rm -rf "$artifacts" "$report" && mkdir -p "$artifacts" "$report"
# The six tests four at a time: they spend most of their time waiting for Wine and its windows,
# not computing, so that the longest one sets the time.
echo "== the windows, driven as a technician and a user would, and the energy report of four PCs in two rooms in Chromium (screenshots into $artifacts)"
NOCTARA_ARTIFACTS=$artifacts ctest --test-dir build/win64 -j4 \
  -R '^e2e\.(whole_cycle|whole_cycle_xp|installer_wizard|profiletool|informe_report|session_warning)$' 2>&1 | grep -E 'Test +#|tests passed|tests failed'
# The report's page is not a window: it goes below the sheet, not into it.
[ -f "$artifacts/informe-report.png" ] && mv "$artifacts/informe-report.png" "$report/"
shopt -s nullglob
# The office's cycle in order, its wizard and uninstaller on Windows XP, then what it does not show.
shots=()
for name in "$artifacts"/cycle-*-office-*.png "$artifacts"/xp-cycle-*-office-{type,ready,installing,uninstaller,uninstalled}.png \
  installer-explanation-va installer-service-exists \
  profiletool-es-warning profiletool-es-invalid profiletool-va profiletool-va-classroom \
  session-warning-es session-warning-va; do
  case $name in
    */*) shots+=("$name") ;;
    *) [ -f "$artifacts/$name.png" ] && shots+=("$artifacts/$name.png") ;;
  esac
done
[ ${#shots[@]} -gt 0 ] || { echo "no screenshots were taken"; exit 1; }
# Each screenshot cut to what is not the empty screen, labelled with its name.
montage -label '%t' -trim -geometry '400x300>+6+6' -tile 5x -background '#dddddd' -pointsize 12 \
  "${shots[@]}" "$sheet"
echo "== contact sheet of ${#shots[@]} of the $(ls "$artifacts"/*.png | wc -l) windows: $sheet"
bash "$root/scripts/report-picture.sh" "$report/informe-report.png" "$sheet" || exit 1
echo "== the pictures took $((SECONDS - started)) s"

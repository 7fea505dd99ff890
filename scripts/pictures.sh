#!/usr/bin/env bash
# The programs' real windows under Wine, photographed while the end-to-end tests drive them: the
# whole cycle of an office PC (wizard, profile tool, uninstaller), the same PC on Windows XP (the
# wizard and the uninstaller, which there also grant and take back the power keys' permissions),
# then the wizard's other language and refusals and the profile tool's boxes, into
# artifacts/windows/; then one contact sheet of the telling pictures, in the order of the story:
# artifacts/contact-sheet.png.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sheet=${NOCTARA_ARTIFACTS:-$root/artifacts}/contact-sheet.png
# A folder of their own: the rest of artifacts/ (the show's screenshot) stays.
artifacts=$(dirname "$sheet")/windows
rm -rf "$artifacts" && mkdir -p "$artifacts"
echo "== the windows, driven as a technician and a user would (screenshots into $artifacts)"
NOCTARA_ARTIFACTS=$artifacts ctest --test-dir build/win64 -j2 \
  -R '^e2e\.(whole_cycle|whole_cycle_xp|installer_wizard|profiletool)$' 2>&1 | grep -E 'Test +#|tests passed|tests failed'
shopt -s nullglob
# The office's cycle in order, its wizard and uninstaller on Windows XP, then what it does not show.
shots=()
for name in "$artifacts"/cycle-*-office-*.png "$artifacts"/xp-cycle-*-office-{type,ready,installing,uninstaller,uninstalled}.png \
  installer-explanation-va installer-service-exists \
  profiletool-es-warning profiletool-es-invalid profiletool-va profiletool-va-classroom; do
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
bash "$root/scripts/report-picture.sh" "$sheet"

#!/usr/bin/env bash
# The installation page in a real window on a virtual screen, in Spanish then in Valencian: it
# runs the installation from a copy of the kit (recording stand-ins for the permission tool and
# powercfg), the screen is photographed while the steps run and at the end, and the page must
# close by itself with the wizard's end flag set and the service running.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}.
#   install_page.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install ui

display_start || fail "Xvfb did not start"

wine_begin install_page
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path)
copy_probes install_page

for language in es va; do
  echo "== the page in '$language': Instalar pressed, the steps shown, the page closes by itself"
  output=$NOCTARA_WINE_ROOT/page-$language.out
  (cd "$drive/kit" && WINE_TIMEOUT=120 wine_run 'C:\probes\install_page.exe' "$language" despacho 2>/dev/null |
    tr -d '\r' >"$output") &
  page=$!
  shot=0
  while kill -0 "$page" 2>/dev/null && [ $shot -lt 60 ]; do
    shot=$((shot + 1))
    import -display "$DISPLAY" -window root "$artifacts/install_page-$language-$(printf %02d $shot).png" 2>/dev/null
    sleep 0.5
  done
  wait "$page"
  [ "$(cat "$output")" = "closed exitWizard=1" ] || fail "the page in '$language' ended with '$(cat "$output")'"
  [ "$(probe state "$kServiceName")" = 4 ] || fail "the service is not running after the page in '$language'"
  echo "   $shot screenshots in $artifacts"
  probe stop "$kServiceName" >/dev/null
  wine_run sc delete "$kServiceName" >/dev/null 2>&1
done
echo "PASS"

#!/usr/bin/env bash
# The Wine root of a test run, owned by CTest's fixture around every Wine test:
#   wine-root.sh setup ROOT    what an earlier run left behind ended and removed, the template made
#   wine-root.sh cleanup ROOT  every Wine process of the root ended, the root removed
set -u
here=$(cd "$(dirname "$0")" && pwd)
action=$1
NOCTARA_WINE_ROOT=$2
wine_clear_root() {
  wine_kill_root "$NOCTARA_WINE_ROOT"
  rm -rf "$NOCTARA_WINE_ROOT"
}
case $action in
  setup)
    source "$here/wine.sh"
    trap - EXIT
    wine_clear_root
    mkdir -p "$NOCTARA_WINE_ROOT/home" "$NOCTARA_WINE_ROOT/tmp" "$WINE_LOGS"
    template=$(wine_template)
    [ -f "$template/system.reg" ] || { echo "FAIL: no template prefix"; cat "$WINE_LOGS/template.log"; exit 1; }
    echo "template prefix: $template"
    ;;
  cleanup)
    source "$here/wine.sh"
    trap - EXIT
    wine_clear_root
    [ ! -e "$NOCTARA_WINE_ROOT" ] || { echo "FAIL: $NOCTARA_WINE_ROOT is still there"; exit 1; }
    ;;
  *) echo "usage: wine-root.sh setup|cleanup ROOT" >&2; exit 2 ;;
esac

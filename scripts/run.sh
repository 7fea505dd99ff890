#!/usr/bin/env bash
# The main job: build both kits into dist/, with only what the show runs beside them, then show
# under Wine what the 64-bit kit does, ending with a contact sheet of the programs' windows
# (artifacts/contact-sheet.png). Each phase says how long it took.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh show
bash scripts/show.sh
bash scripts/pictures.sh
echo "== the main job took $SECONDS s"

#!/usr/bin/env bash
# The main job: build both kits into dist/, then show under Wine what the 64-bit kit does, ending
# with a contact sheet of the programs' windows (artifacts/contact-sheet.png).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh
bash scripts/show.sh
bash scripts/pictures.sh

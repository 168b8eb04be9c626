#!/bin/sh
# Writes the game's main screens into a folder, for the README and for anyone who would
# rather look than read: each screen of tools/screens.txt in both languages, in a portrait
# window (720x1280) and a notched phone (1080x2340, a 120 px notch and a 70 px bar) played
# headless by the script driver, and in the phone page (390x844 CSS pixels) in chromium.
#   tools/screenshots.sh OVERHEAT_BINARY OUT_DIR [--no-page]
set -eu
bin=$1
out=$2
page=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shape name, size, safe area
for shape in "720x1280 720x1280 0,0,0,0" "1080x2340-notch 1080x2340 120,70,0,0"; do
  set -- $shape
  for lang in en ru; do
    # The pictures named after their screen, shape and language.
    sed -e "s|^screenshot \(.*\)\.png$|screenshot $out/\1-$1-$lang.png|" "$here/screens.txt" > "$work/script.txt"
    rm -rf "$work/data"
    "$bin" play --headless --data-dir "$work/data" --lang "$lang" --size "$2" --safe-area "$3" \
      --now 2026-12-23T12:00:00 --seed 7 --script "$work/script.txt"
  done
done

if [ "$page" != "--no-page" ]; then
  OVERHEAT_SCREENS="$out" node "$here/../web/tests/screens.mjs" "$here/screens.txt"
fi
echo "screens written to $out"

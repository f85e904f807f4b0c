#!/bin/sh
# Builds the contact-sheet tool into build/h-art and runs it:
#   tools/art/sheet.sh OUT.png COLUMNS CELL_PX PX_PER_UNIT item...
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$root/build/h-art/art-sheet"
src="$root/tools/art/sheet.cpp"
if [ ! -x "$bin" ] || [ "$src" -nt "$bin" ]; then
  mkdir -p "$root/build/h-art"
  g++ -std=c++20 -O2 -DHS_ART_DIR="\"$root/data/art\"" "$src" -o "$bin" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
fi
exec "$bin" "$@"

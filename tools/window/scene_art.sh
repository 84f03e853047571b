#!/usr/bin/env bash
# Writes assets/scene-art: the art each scene shows, as the window notes it the first time a scene
# shows sharp. Shipped with the game, it lets even a first start with an empty raster cache rasterise
# a scene's art while the loading picture before it shows. Rerun after art or layout changes; a stale
# file only costs that head start. Plays bench/window_tour.play (every scene) in a window under Xvfb.
#
#   tools/window/scene_art.sh TOVISNA_BINARY
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=$(realpath "$1")
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy TOVISNA_CACHE_DIR="$work/cache" \
    timeout 600 "$game" --window --fresh --data-dir "$work/data" --script "$root/bench/window_tour.play" > "$work/game.out" 2>&1 || { tail -20 "$work/game.out"; exit 1; }
mkdir -p "$root/assets/scene-art"
rm -f "$root/assets/scene-art"/scene-*.txt
for file in "$work/cache/scenes"/scene-*.txt; do
    sort "$file" > "$root/assets/scene-art/$(basename "$file")"
done
ls "$root/assets/scene-art"

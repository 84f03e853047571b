#!/usr/bin/env bash
# Screenshots of the game's real window under Xvfb with the sample promo server: the menu with the
# promo cards filled from the server, and the "More games" page. Not part of CI.
#
#   scripts/promo-window-shots.sh OUT_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
work="$(mktemp -d)"
xshot="$root/build/xshot"
gcc -O2 -o "$xshot" "$root/tools/xshot/xshot.c" $(pkg-config --cflags --libs x11 libpng)

Xvfb -displayfd 3 -screen 0 760x1300x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
SDL_AUDIODRIVER=dummy PORT="$port" "$root/scripts/promo-server.sh" --data-dir "$work/data" --fresh \
    >"$work/game.out" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no game window"; cat "$work/game.out"; exit 1; }

# Splash (3 s), the menu's loading overlay (2.7 s), the downloads and a rotation or two.
sleep 10
"$xshot" "$out/window-menu-promo.png" "$window"

eval "$(xdotool getwindowgeometry --shell "$window")"
# The more-games button sits at (930, 1790) of the 1080x1920 screen, scaled to fit and centred.
read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
    printf "%d %d\n", (w - 1080 * s) / 2 + 930 * s, (h - 1920 * s) / 2 + 1790 * s }')
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 2
"$xshot" "$out/window-more-games.png" "$window"
grep -h "SelfCrossPromo: \|NativeAds: \|MoreAppsPage: " "$work/data/tovisna.log" | head -20 || true

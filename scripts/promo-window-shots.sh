#!/usr/bin/env bash
# Screenshots of the game's real window under Xvfb with the sample promo server: the menu with the
# promo cards filled from the server, and the "More games" page. Not part of CI.
#
#   scripts/promo-window-shots.sh OUT_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
source "$root/tests/window/lib/window.sh"
# The game runs through the promo server's script, which serves the sample promo on PORT.
game="$root/scripts/promo-server.sh"
work="$(mktemp -d)"
log="$work/data/tovisna.log"

start_xvfb 760x1300x24
trap 'stop_all; rm -rf "$work"' EXIT
PORT="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
export PORT
start_game --data-dir "$work/data" --fresh

# Splash (3 s), the menu's loading overlay (2.7 s), the downloads and a rotation or two.
sleep 10
window_shot "$out/window-menu-promo.png"

# The more-games button sits at (930, 1670) of the 1080x1920 screen.
click_at 930 1670
sleep 2
window_shot "$out/window-more-games.png"
grep -h "SelfCrossPromo: \|NativeAds: \|MoreAppsPage: " "$log" | head -20 || true

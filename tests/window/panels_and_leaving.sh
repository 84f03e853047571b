#!/usr/bin/env bash
# The menu's and the map's panels in a real window on a virtual X server, with the banner and the promo
# cards up: the rate-us panel and the more-games page lie over the cards and the banner, Escape closes
# the page without opening the rate-us panel, Play answers at once with the turning loading picture,
# the map's locked panel names the restaurant after the first restaurant visit. Screenshots go to
# WORK_DIR (docs/screens keeps copies; window-leaving.png is window-leaving-1.png). Usage:
# panels_and_leaving.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

# After the first restaurant exit (counter 5), with both promo panels woken; the promo addresses lead
# nowhere (nothing listens on port 1), so the cards show the sibling app they are built with.
prepare_data "setting LevelUnlocks 5" "setting PanelAds 1" "setting NativeAdsHandle 1" start "frames 1"
printf '{"remote": {"isShowAds": true}, "crossPromoUrl": "http://127.0.0.1:1/c.json", "nativeAdsUrl": "http://127.0.0.1:1/n.json", "moreAppsUrl": "http://127.0.0.1:1/m.json"}\n' \
    > "$work/config.json"
start_xvfb
start_game --data-dir "$data" --config "$work/config.json"

wait_for_log "Loading scene 1 (MainMenu)" 1 30
wait_for_log "HandleAdLoaded event received" 1 30
sleep 3.5
focus_window
window_shot "$work/window-menu-banner.png"

xdotool key --window "$window" Escape
wait_for_log "Rate wala panel" 1 10
sleep 0.6
window_shot "$work/window-menu-rate-us.png"
click_at 740 1170                   # Later
sleep 0.5

click_at 930 1670                   # the more-games button
sleep 1
window_shot "$work/window-more-games.png"
xdotool key --window "$window" Escape
sleep 1
[ "$(log_count "Rate wala panel")" -eq 1 ] || { echo "FAIL: Escape on the more-games page opened the rate-us panel"; exit 1; }

# Play: the press, then at once the loading picture, whose ring turns while the menu's wait runs out.
click_at 540 1700
sleep 0.05
window_shot "$work/window-leaving-1.png"
sleep 0.4
window_shot "$work/window-leaving-2.png"
cmp -s "$work/window-leaving-1.png" "$work/window-leaving-2.png" &&
    { echo "FAIL: the loading picture stood still"; exit 1; }
wait_for_log "Loading scene 2 (Selection)" 1 30
sleep 4
window_shot "$work/window-map.png"

# Scroll the map down by about 1400 screen pixels: the gym's button comes to (530, 370).
drag_and_hold 540 400 540 1500 25 0.3 0.02
drag_and_hold 540 800 540 1200 15 0.3 0.02
sleep 1.5
click_at 530 370
sleep 0.8
window_shot "$work/window-map-locked.png"
xdotool key --window "$window" Escape
sleep 0.5
echo "PASS: panels over the cards and the banner, Escape on the page, Play answered at once, the locked panel"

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

wait_for_log "Loading scene 1 (MainMenu)" 1 60
wait_for_log "HandleAdLoaded event received" 1 60
wait_scene MainMenu
focus_window
window_shot "$work/window-menu-banner.png"

# Each panel is pictured once it has glided in and stands still.
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel" 1 10
wait_steady "drawn('Panels/RateUsPanel/Panel')"
window_shot "$work/window-menu-rate-us.png"
tap Panels/RateUsPanel/Panel/No     # Later
wait_state "not active('Panels/RateUsPanel')"

tap Canvas/MoreGamesButton
wait_state "active('Panels/MoreApps/Page')"
wait_steady "drawn('Panels/MoreApps/Page/Panel')"
window_shot "$work/window-more-games.png"
xdotool key --window "$window" Escape
wait_state "not active('Panels/MoreApps/Page')"
[ "$(log_count "Rate wala panel")" -eq 1 ] || { echo "FAIL: Escape on the more-games page opened the rate-us panel"; exit 1; }

# Play: the press, then at once the loading picture, whose ring turns while the menu's wait runs out.
tap Canvas/PlayButton
wait_state "active('GameManager/LeaveCanvas/Loading')"
window_shot "$work/window-leaving-1.png"
# The menu's wait is two seconds of game time: on a machine too busy to read the state twice in that
# time the cover may go first, and then there is no later picture to compare (never a failure). The
# ring comes round to the same picture every 1.2 s, so a later picture that happens to be taken a
# whole turn after the first one is followed by another once the ring has turned on.
spinner="find('GameManager/LeaveCanvas/Loading/Spinner')['rotation']"
moved=""
for look in 2 3 4; do
    turned=$(state_of "$spinner")
    wait_state "not active('GameManager/LeaveCanvas/Loading') or abs(($spinner - $turned + 180) % 360 - 180) > 30"
    [ "$(state_of "active('GameManager/LeaveCanvas/Loading')")" = "True" ] || break
    window_shot "$work/window-leaving-$look.png"
    if ! cmp -s "$work/window-leaving-1.png" "$work/window-leaving-$look.png"; then
        moved=$look
        break
    fi
done
if [ -n "$moved" ]; then
    [ "$moved" = 2 ] || echo "note: the ring looked the same at look 2, moved by look $moved"
elif [ -f "$work/window-leaving-2.png" ]; then
    echo "FAIL: the loading picture stood still"
    exit 1
else
    echo "note: the cover went before a second look at its ring"
fi
wait_for_log "Loading scene 2 (Selection)" 1 60
wait_scene Selection
window_shot "$work/window-map.png"

# The gym's button, locked: its panel names the scene to play first.
tap_on_map Gym
wait_state "active('Panels/LevelLocked')"
wait_steady "drawn('Panels/LevelLocked/Panel')"
window_shot "$work/window-map-locked.png"
xdotool key --window "$window" Escape
wait_state "not active('Panels/LevelLocked')"
echo "PASS: panels over the cards and the banner, Escape on the page, Play answered at once, the locked panel"

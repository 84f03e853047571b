#!/usr/bin/env bash
# The theatre in a real window: the real mouse taps a dance button, she dances with the stage's
# effects, and the home button brings back the main menu. Usage: theatre_dance.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

prepare_data "setting LevelUnlocks 9" start "frames 1"
start_xvfb
start_game --data-dir "$data"
focus_window
# The theatre's button is the last one, at the map's upper end.
enter_from_map 358 318
wait_for_log "Loading scene 10 (Theatre)" 1 30
sleep 3.5

# The heart dance (the third button): her fire at once, the dance 2 s later; grabbed at its curtsy.
click_at 660 1770
sleep 4.4
window_shot "$work/theatre_mid_dance.png"
# Home, once the dance is over: the menu loads behind the banner 3 s later.
sleep 1.3
click_at 120 120
wait_for_log "Loading scene 1 (MainMenu)" 2 30
echo "PASS: she danced on stage and home led back to the menu"

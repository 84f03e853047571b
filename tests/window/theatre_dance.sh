#!/usr/bin/env bash
# The theatre in a real window: the real mouse taps a dance button, she dances with the stage's
# effects, and the home button brings back the main menu. Usage: theatre_dance.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/salon_window.bash"
begin "$@"

prepare_settings LevelUnlocks=9
start_display
start_game
# The theatre's button is the last one, at the map's upper end.
enter_from_map 358 318
wait_for_log "Loading scene 10 (Theatre)"
sleep 3.5

# The heart dance (the third button): her fire at once, the dance 2 s later; grabbed at its curtsy.
click_at 660 1770
sleep 4.4
grab_window "$WORK/theatre_mid_dance.png"
# Home, once the dance is over: the menu loads behind the banner 3 s later.
sleep 1.3
click_at 120 120
wait_for_log "Loading scene 1 (MainMenu)" 2
echo "PASS: she danced on stage and home led back to the menu"

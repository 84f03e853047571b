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
enter_from_map Theatre
wait_for_log "Loading scene 10 (Theatre)" 1 60
wait_scene Theatre

# The heart dance (the third button): her fire at once, the dance 2 s later; the dance buttons wait
# while she dances. Pictured at its curtsy, when she leans back.
dance=Canvas/DanceButtons/Dance3
tap "$dance"
wait_state "field('$dance', 'Button', 'interactable') == 0"
wait_state "find('GameManager/Character/Pose')['rotation'] < -3"
window_shot "$work/theatre_mid_dance.png"
# Home, once the dance is over: the menu loads behind the banner 3 s later.
wait_state "field('$dance', 'Button', 'interactable') == 1"
tap Canvas/HomeButton
wait_for_log "Loading scene 1 (MainMenu)" 2 60
echo "PASS: she danced on stage and home led back to the menu"

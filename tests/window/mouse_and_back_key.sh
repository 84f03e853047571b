#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server: the real mouse clicks the menu's play button,
# and Escape reaches the game as the back key. Usage: mouse_and_back_key.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

start_xvfb
start_game --data-dir "$data" --fresh

# The menu takes taps once the splash and the menu's loading overlay are over.
wait_for_log "Loading scene 1 (MainMenu)" 1 60
wait_scene MainMenu
focus_window
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"

# Once the panel has gone, the real mouse taps play where the game draws it.
tap Canvas/PlayButton
wait_for_log "Loading scene 2 (Selection)"
echo "PASS: the mouse clicked play and Escape reached the game"

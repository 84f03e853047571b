#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server: the real mouse clicks the menu's play button,
# and Escape reaches the game as the back key. Usage: mouse_and_back_key.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

start_xvfb
start_game --data-dir "$data" --fresh

# The menu is up once the splash (3 s) and the menu's loading overlay (2.7 s) are over.
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5

focus_window
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"

click_at 540 1700
wait_for_log "Loading scene 2 (Selection)"
echo "PASS: the mouse clicked play and Escape reached the game"

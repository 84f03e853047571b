#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server: the real mouse clicks the menu's play button,
# and Escape reaches the game as the back key. Usage: mouse_and_back_key.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
source "$(cd "$(dirname "$0")" && pwd)/window_lib.bash"
start_xvfb "$2"
start_game "$game" --fresh

# The menu is up once the splash (3 s) and the menu's loading overlay (2.7 s) are over.
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5

read -r click_x click_y < <(screen_point 540 1700)

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"

xdotool mousemove --window "$window" "$click_x" "$click_y" click 1
wait_for_log "Loading scene 2 (Selection)"
echo "PASS: the mouse clicked play and Escape reached the game"

#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server: the real mouse clicks the menu's play button,
# and Escape reaches the game as the back key. Usage: mouse_and_back_key.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/session.bash"
start_session 1280x1024x24

# The menu is up once the splash (3 s) and the menu's loading overlay (2.7 s) are over.
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5

eval "$(xdotool getwindowgeometry --shell "$window")"
# The 1080x1920 screen is scaled to fit the window and centred between bars.
read -r click_x click_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x=540 -v y=1700 'BEGIN {
    s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
    printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }')

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"

xdotool mousemove --window "$window" "$click_x" "$click_y" click 1
wait_for_log "Loading scene 2 (Selection)"
echo "PASS: the mouse clicked play and Escape reached the game"

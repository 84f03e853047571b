#!/usr/bin/env bash
# Plays the restaurant in a real window on a virtual X server with the real mouse: a burger is
# stacked, ketchup poured over it, a juice added, the dish served and eaten, and the game goes back to
# the map. Keeps two pictures of the window (mid-pour and mid-meal) in WORK_DIR.
# Usage: restaurant_screens.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

# The restaurant's map button opens at LevelUnlocks 4 and above.
prepare_data "setting LevelUnlocks 5" start
# Tall enough for the window to open at the game's own 1080x1920.
start_xvfb 1200x2100x24
start_game --data-dir "$data"

# A click at a point of the 1080x1920 screen, then a pause (0.7 s unless given) for what it starts.
click() {
    click_at "$1" "$2"
    sleep "${3:-0.7}"
}
# Press at one point, glide to another in steps, hold there for a while (the button stays down).
glide() {
    press_and_glide "$1" "$2" "$3" "$4" 12 0.05
    sleep "$5"
}

wait_for_log "Loading scene 1 (MainMenu)" 1 30
sleep 3.5
focus_window
click 540 1700
wait_for_log "Loading scene 2 (Selection)" 1 30
sleep 1.0
# Scroll the map up to the restaurant, then tap it.
glide 540 500 540 1400 0.6
xdotool mouseup 1
sleep 1.0
click 232 600 0.2
wait_for_log "Loading scene 7 (Restaurant)" 1 30
sleep 3.5

click 310 1220                      # the burger
for x in 130 335 540 745; do        # patty, cheese, lettuce, tomato
    click "$x" 1580
done
click 130 1780 1.5                  # onion
click 118 374 1.0                   # the ketchup opens with the cheese
glide 914 768 560 520 1.0           # the bottle over the stack, pouring
window_shot "$work/window-restaurant-sauce.png"
sleep 4.0
xdotool mouseup 1
sleep 1.0
click 502 374                       # a juice for the table
click 950 1580 2.6                  # the bun closes the dish
click 950 130 2.0                   # to the table
click 540 1042 2.1                  # the first bites of the dish
window_shot "$work/window-restaurant-eating.png"
click 790 1083 0.2                  # and the juice
wait_for_log "Loading scene 2 (Selection)" 1 30
[ -s "$work/window-restaurant-sauce.png" ] && [ -s "$work/window-restaurant-eating.png" ] ||
    { echo "FAIL: no pictures"; exit 1; }
echo "PASS: the restaurant was played in the window and led back to the map"

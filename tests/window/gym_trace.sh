#!/usr/bin/env bash
# The gym in a real window: the real mouse drags a finger along the first figure (a line) until the pen
# has reached its end, and the girl dances. Usage: gym_trace.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

prepare_data "setting LevelUnlocks 9" start "frames 1"
start_xvfb
start_game --data-dir "$data"
focus_window
enter_from_map Gym
wait_for_log "Loading scene 9 (Gym)" 1 60
wait_scene Gym

# The line runs between its two markers, (175, 499) and (905, 499) on the 1080x1920 screen.
read -r x0 y0 < <(state_of "centre('Exercises/Line/Markers/Marker0')")
read -r x1 y1 < <(state_of "centre('Exercises/Line/Markers/Marker1')")
pointer "$x0" "$y0"
xdotool mousedown 1
for i in $(seq 1 60); do
    pointer $((x0 + (x1 - x0) * i / 60)) $((y0 + (i % 2) * 6))
    sleep 0.03
    [ "$i" -eq 12 ] && window_shot "$work/gym_mid_figure.png"
done
# The line grows by frames of movement, not by distance: keep the finger moving at the end until the
# pen has reached the last waypoint (up to 60 s on a busy machine).
deadline=$(( $(date +%s) + 60 ))
while [ "$(log_count "Value Changed")" -lt 1 ] && [ "$(date +%s)" -lt "$deadline" ]; do
    pointer $((x1 - 15 + (i % 2) * 10)) "$y1"
    i=$((i + 1))
    sleep 0.03
done
xdotool mouseup 1
wait_for_log "Value Changed" 1 60
# The figure is done: the next one (the zigzag) comes once her first dance is over.
if grep -qF "invalid Input" "$log"; then
    echo "FAIL: the set closed with an invalid index"
    exit 1
fi
grep -qE '^debug: [0-9.e-]+$' "$log" || { echo "FAIL: no step sizes in the log"; exit 1; }
echo "PASS: the mouse traced the first figure to its end"

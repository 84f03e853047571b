#!/usr/bin/env bash
# In a real window on a virtual X server, the real mouse plays the start of the spa: it opens the
# scene from the map, paints the first cream on with the jar and washes it with the shower; the wash
# makes progress ("Soaping"). Usage: spa_drag.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

start_xvfb
start_game --data-dir "$data" --fresh

# Presses on (x0, y0), glides to (x1, y1), rubs around there for `rubs` strokes, and lets go.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 rubs=$5 i
    press_and_glide "$x0" "$y0" "$x1" "$y1" 12 0.04
    for i in $(seq 1 "$rubs"); do
        pointer $((x1 + (i % 2) * 120 - 60)) $((y1 + (i % 3) * 60 - 60))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.4
}

open_map
sleep 3.2
click_at 759 1529
wait_for_log "Loading scene 3 (Spa)"
sleep 3.5

# Step 0: the jar at rest (-1, -3.55) in the world, i.e. (348, 1642) on screen; the face at (444, 908).
click_at 980 525
drag 348 1642 444 908 40
drag 348 1642 444 908 40
# Step 1 opens the shower, whose spray washes the cream off.
click_at 980 865
drag 348 1642 444 808 30
wait_for_log "Soaping"
echo "PASS: the real mouse dragged the spa's tools over the face and the treatment went on"

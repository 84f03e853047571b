#!/usr/bin/env bash
# In a real window on a virtual X server, the real mouse plays the start of the spa: it opens the
# scene from the map, paints the first cream on with the jar and washes it with the shower; the wash
# makes progress ("Soaping"). Usage: spa_drag.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

start_xvfb
start_game --data-dir "$data" --fresh

open_map
tap_on_map Spa
wait_for_log "Loading scene 3 (Spa)"
wait_scene Spa

# Step 0: the mint cream's button brings out its jar, which is rubbed over her face until the step is
# done (the scene's sequenceId moves on).
face=SpaGirl/Character/Pose/FaceTarget
tap Canvas/ToolColumn/MintCreamButton
wait_state "active('MintCream')"
rub_until MintCream "$face" "field('Spa', 'spa', 'sequenceId') >= 2"
# Step 1 opens the shower, whose spray washes the cream off.
tap Canvas/ToolColumn/ShowerButton
wait_state "active('Shower')"
rub_until Shower "$face" "logged('Soaping') > 0"
echo "PASS: the real mouse dragged the spa's tools over the face and the treatment went on"

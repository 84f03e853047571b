#!/usr/bin/env bash
# The photo shoot in a real window on a virtual X server: the mouse scrolls the map to the photo
# shoot, takes a photo (saved under TempImages), shares it, opens the pictures folder from the share
# sheet and closes it. Screenshots of the studio, the photo dialogue and the share sheet go to
# WORK_DIR (docs/screens keeps copies). Usage: photo_share_sheet.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

# The map's photo shoot button is open once the counter reaches 5.
prepare_data "setting LevelUnlocks 7" "setting dressid 3" "setting hairid 2"
start_xvfb
start_game --data-dir "$data"
focus_window

enter_from_map Photoshoot
wait_for_log "Loading scene 8 (PhotoShoot)" 1 60
wait_scene PhotoShoot
window_shot "$work/window-photo-studio.png"

tap Canvas/CameraButton
for _ in $(seq 300); do
    [ -f "$data/TempImages/velbrisa1.png" ] && break
    sleep 0.1
done
[ -f "$data/TempImages/velbrisa1.png" ] || { echo "FAIL: no TempImages/velbrisa1.png"; tail -n 20 "$log"; exit 1; }
# Whatever the window's size, the picture is the 1080x1920 screen.
size=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' \
    "$data/TempImages/velbrisa1.png")
[ "$size" = "1080x1920" ] || { echo "FAIL: the picture is $size"; exit 1; }
# The dialogue with the photo, pictured once its share button takes taps.
wait_state "tap('DialogCanvas/PhotoDialogue/ShareButton')" 60 DialogCanvas/PhotoDialogue/ShareButton
window_shot "$work/window-photo-dialogue.png"

tap DialogCanvas/PhotoDialogue/ShareButton
wait_for_log "Share sheet: Tovisna - Download Now !- https://" 1 60
# A dump is written between frames: once it is there, the frame that opened the sheet is on screen.
dump_state
window_shot "$work/window-share-sheet.png"
# The sheet's folder button: the folder goes to the desktop's opener (logged whether or not one exists).
click_at 380 1645
wait_for_log "Share sheet: opening $data/TempImages" 1 60
click_at 825 1645
wait_for_log "Share sheet closed" 1 60
echo "PASS: photo taken, saved, shared, the pictures folder asked for and the sheet closed"

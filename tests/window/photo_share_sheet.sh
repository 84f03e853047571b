#!/usr/bin/env bash
# The photo shoot in a real window on a virtual X server: the mouse scrolls the map to the photo
# shoot, takes a photo (saved under TempImages), shares it, opens the pictures folder from the share
# sheet and closes it. Screenshots of the studio, the photo dialogue and the share sheet go to
# WORK_DIR (docs/screens keeps copies). Usage: photo_share_sheet.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.bash"
start_xvfb "$2"

# The map's photo shoot button is open once the counter reaches 5.
cat > "$work/unlock.play" <<'PLAY'
setting LevelUnlocks 7
setting dressid 3
setting hairid 2
PLAY
"$game" --headless --data-dir "$data" --fresh --script "$work/unlock.play" --output-dir "$work" > /dev/null
start_game "$game"
xdotool windowfocus --sync "$window" 2>/dev/null || true

click() {
    read -r x y < <(screen_point "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
shot() {
    python3 "$here/window_shot.py" "$window" "$work/$1"
}

wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5
click 540 1700
wait_for_log "Loading scene 2 (Selection)"
sleep 3.5

# Scroll the map down by 1550 screen pixels (held still before the release, so it does not glide on),
# which brings the photo shoot's spot to (737, 898).
read -r x0 y0 < <(screen_point 540 250)
read -r x1 y1 < <(screen_point 540 1800)
xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
for step in $(seq 1 20); do
    xdotool mousemove --window "$window" "$x0" $((y0 + (y1 - y0) * step / 20))
    sleep 0.03
done
sleep 0.4
xdotool mouseup 1
sleep 1
click 737 898
wait_for_log "Loading scene 8 (PhotoShoot)"
sleep 4.5
shot window-photo-studio.png

click 930 1490
for _ in $(seq 100); do
    [ -f "$data/TempImages/velbrisa1.png" ] && break
    sleep 0.1
done
[ -f "$data/TempImages/velbrisa1.png" ] || { echo "FAIL: no TempImages/velbrisa1.png"; tail -n 20 "$log"; exit 1; }
# Whatever the window's size, the picture is the 1080x1920 screen.
size=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' \
    "$data/TempImages/velbrisa1.png")
[ "$size" = "1080x1920" ] || { echo "FAIL: the picture is $size"; exit 1; }
sleep 0.5
shot window-photo-dialogue.png

click 600 1490
wait_for_log "Share sheet: Tovisna - Download Now !- https://"
sleep 1
shot window-share-sheet.png
# The sheet's folder button: the folder goes to the desktop's opener (logged whether or not one exists).
click 380 1645
wait_for_log "Share sheet: opening $data/TempImages"
click 825 1645
wait_for_log "Share sheet closed"
echo "PASS: photo taken, saved, shared, the pictures folder asked for and the sheet closed"

#!/usr/bin/env bash
# Plays the makeup and boutique scenes in a real window on a virtual X server with the real mouse: a
# lipstick is applied, the boutique's necklace tab moves the camera to a close-up, a locked dress asks
# for a video and the simulated rewarded video plays. Screenshots of each step go to WORK_DIR (copies
# of them are kept in docs/screens/). Usage: unlock_screens.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

# The boutique is open (the counter at 3) and the remote switch lets videos play.
prepare_data "setting LevelUnlocks 3" start "frames 1"
# The window pings for real: a listener on a loopback port answers the connectivity check.
python3 -c '
import socket, sys, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
print(server.getsockname()[1], flush=True)
while True:
    connection, _ = server.accept()
    connection.close()
' > "$work/port" &
also_stop $!
for _ in $(seq 50); do
    [ -s "$work/port" ] && break
    sleep 0.1
done
printf '{"remote": {"isShowAds": true}, "pingAddress": "127.0.0.1", "pingPort": %s}\n' "$(cat "$work/port")" > "$work/config.json"

start_xvfb
start_game --data-dir "$data" --config "$work/config.json"

# Each salon scene (and the map from its second visit on) opens with an interstitial: close it once
# its countdown is over.
close_ad() {
    sleep 4
    click_at 985 95
    sleep 0.5
}

open_map
sleep 2
click_at 443 1094                   # the makeup button on the map
wait_for_log "Loading scene 4 (MakeUp)" 1 30
close_ad
click_at 287 1460                   # the lips tab
sleep 0.5
click_at 455 1630                   # lipstick 3
sleep 1
window_shot "$work/window-makeup.png"

click_at 120 120                    # back to the map
wait_for_log "Loading scene 2 (Selection)" 1 30
close_ad
click_at 762 119                    # the boutique button
wait_for_log "Loading scene 6 (Dress)" 1 30
close_ad
window_shot "$work/window-boutique-locked.png"
click_at 455 1460                   # the necklace tab: the camera moves in
sleep 1.5
window_shot "$work/window-boutique-closeup.png"
click_at 287 1460                   # the dress tab
sleep 0.5
click_at 120 120                    # the magnifier: back to the whole figure
sleep 1
click_at 791 1630                   # the padlock of dress 5
sleep 1
window_shot "$work/window-confirm-video.png"
click_at 339 1234                   # Watch
wait_for_log "HandleRewardBasedVideoStarted event received" 1 30
sleep 2
window_shot "$work/window-rewarded-video.png"
echo "PASS: the makeup and boutique scenes, a close-up, the confirmation and the video in a real window"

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

# Each salon scene (and the map from its second visit on) opens with an interstitial once its
# connectivity check answers, closed with its close control once its countdown is over.
camera="str(find('Main Camera')['position']) + str(find('Main Camera')['components'])"

enter_from_map Makeup
wait_for_log "Loading scene 4 (MakeUp)" 1 60
settle_ads MakeUp
tap Canvas/ToolTab/LipsTab
tap Canvas/ToolTab/LipsItems/MakeupLips3
wait_state "setting('lipsid') == 3"
window_shot "$work/window-makeup.png"

tap Canvas/BackButton               # back to the map
wait_for_log "Loading scene 2 (Selection)" 2 60
settle_ads Selection
tap_on_map Boutique
wait_for_log "Loading scene 6 (Dress)" 1 60
settle_ads Dress
window_shot "$work/window-boutique-locked.png"
tap Canvas/ToolTab/NecklaceTab      # the camera moves in
wait_state "active('Canvas/ToolTab/NecklaceItems')"
wait_steady "$camera"
window_shot "$work/window-boutique-closeup.png"
tap Canvas/ToolTab/DressTab
tap Canvas/FullViewButton           # the magnifier: back to the whole figure
wait_steady "$camera"
tap Canvas/ToolTab/DressItems/BoutiqueDress5/VideoLock
wait_state "tap('BoutiquePanels/ConfirmVideo/Panel/Yes')" 60 BoutiquePanels/ConfirmVideo/Panel/Yes
window_shot "$work/window-confirm-video.png"
tap BoutiquePanels/ConfirmVideo/Panel/Yes
wait_for_log "HandleRewardBasedVideoStarted event received" 1 60
wait_state "ad and ad['rewarded']"
window_shot "$work/window-rewarded-video.png"
echo "PASS: the makeup and boutique scenes, a close-up, the confirmation and the video in a real window"

#!/usr/bin/env bash
# Plays the makeup and boutique scenes in a real window on a virtual X server with the real mouse: a
# lipstick is applied, the boutique's necklace tab moves the camera to a close-up, a locked dress asks
# for a video and the simulated rewarded video plays. Screenshots of each step go to WORK_DIR (copies
# of them are kept in docs/screens/). Usage: unlock_screens.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
log="$work/data/tovisna.log"

# The boutique is open (the counter at 3) and the remote switch lets videos play.
printf 'setting LevelUnlocks 3\nstart\nframes 1\n' > "$work/prepare.play"
"$game" --headless --data-dir "$work/data" --fresh --script "$work/prepare.play" > "$work/prepare.out" 2>&1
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
listener=$!
for _ in $(seq 50); do
    [ -s "$work/port" ] && break
    sleep 0.1
done
printf '{"remote": {"isShowAds": true}, "pingAddress": "127.0.0.1", "pingPort": %s}\n' "$(cat "$work/port")" > "$work/config.json"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    kill "$listener" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do
    xdotool getdisplaygeometry > /dev/null 2>&1 && break
    sleep 0.1
done

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --config "$work/config.json" > "$work/game.out" 2>&1 &
game_pid=$!

wait_for_log() {
    for _ in $(seq 300); do
        if [ -f "$log" ] && grep -qF -- "$1" "$log"; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the log never showed: $1"
    tail -n 20 "$log" 2>/dev/null || true
    exit 1
}

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no game window"; cat "$work/game.out"; exit 1; }

# A click at a point of the 1080x1920 screen, which is scaled to fit the window between bars.
click() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }')
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
# Each salon scene (and the map from its second visit on) opens with an interstitial: close it once
# its countdown is over.
close_ad() {
    sleep 4
    click 985 95
    sleep 0.5
}
shot() {
    python3 "$here/grab_window.py" "$window" "$work/$1"
}

wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5
click 540 1700
wait_for_log "Loading scene 2 (Selection)"
sleep 2
click 443 1094                      # the makeup button on the map
wait_for_log "Loading scene 4 (MakeUp)"
close_ad
click 287 1400                      # the lips tab
sleep 0.5
click 455 1613                      # lipstick 3
sleep 1
shot window-makeup.png

click 120 120                       # back to the map
wait_for_log "Loading scene 2 (Selection)"
close_ad
click 762 119                       # the boutique button
wait_for_log "Loading scene 6 (Dress)"
close_ad
shot window-boutique-locked.png
click 455 1400                      # the necklace tab: the camera moves in
sleep 1.5
shot window-boutique-closeup.png
click 287 1400                      # the dress tab
sleep 0.5
click 120 120                       # the magnifier: back to the whole figure
sleep 1
click 791 1613                      # the padlock of dress 5
sleep 1
shot window-confirm-video.png
click 339 1234                      # Watch
wait_for_log "HandleRewardBasedVideoStarted event received"
sleep 2
shot window-rewarded-video.png
echo "PASS: the makeup and boutique scenes, a close-up, the confirmation and the video in a real window"

#!/usr/bin/env bash
# The whole game played through once in a real window on a virtual X server, with the real mouse: the
# same scenes, choices and order as tests/play/playthrough.play. At each return to the map the stored
# counter is checked; at the end the look, the photos and the log. One screenshot per scene goes to
# WORK_DIR/shots (SCREENS_DIR=docs/screens keeps copies there as playthrough-<scene>.png).
# Points are on the game's 1080x1920 screen, from the top left; they are where the objects the
# headless playthrough taps are drawn.
# Usage: playthrough.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/shots"
data="$work/data"
log="$data/tovisna.log"
source "$(dirname "$0")/lib/window.sh"

# Ads are on (the remote switch), so that the locked necklace can be opened by a rewarded video. An
# ad is shown only after a ping succeeds: the ping is answered by a listener on loopback.
python3 -c '
import socket
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
print(server.getsockname()[1], flush=True)
while True:
    server.accept()[0].close()
' > "$work/ping_port" &
listener=$!
for _ in $(seq 50); do
    [ -s "$work/ping_port" ] && break
    sleep 0.1
done
echo "{\"remote\": {\"isShowAds\": true}, \"pingPort\": $(cat "$work/ping_port")}" > "$work/config.json"

shot() {
    window_shot "$work/shots/playthrough-$1.png"
    if [ -n "${SCREENS_DIR:-}" ]; then
        cp "$work/shots/playthrough-$1.png" "$SCREENS_DIR/"
    fi
}

setting() {
    python3 - "$data/settings.db" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM settings WHERE key = ?", (sys.argv[2],)).fetchone()
print("absent" if row is None else row[0])
PY
}

expect_setting() {
    local value
    value=$(setting "$1")
    [ "$value" = "$2" ] || { echo "FAIL: $1 is $value, expected $2"; tail -n 20 "$log"; exit 1; }
}

# Whether a full-screen ad that may be closed covers the game, read from the window's pixels (the ad
# sources log their ads differently, some not at all): the ad's white "Sponsored" chip at the top
# left, and its close box at the top right, white with a dark cross.
ad_state() {
    local probe="$work/probe.png" chip box cross
    window_shot "$probe"
    # The capture writes unfiltered RGB rows: each pixel is read straight from the inflated data.
    read -r chip box cross < <(python3 - "$probe" $(window_point 48 95) $(window_point 940 50) $(window_point 985 95) <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
def pixel(x, y):
    at = int(y) * (1 + width * 3) + 1 + int(x) * 3
    return raw[at:at + 3]
points = [float(v) for v in sys.argv[2:]]
chip, box, cross = (pixel(points[i], points[i + 1]) for i in range(0, 6, 2))
print(min(chip), min(box), max(cross))
PY
)
    if [ "$chip" -gt 215 ] && [ "$box" -gt 220 ] && [ "$cross" -lt 100 ]; then
        echo closable
    else
        echo none
    fi
}

# A full-screen ad that came up is watched until it may be closed (an interstitial counts down 3 s),
# then closed with its cross; done when none has shown a cross for four looks in a row.
close_ads() {
    local quiet=0 looks=0
    while [ "$quiet" -lt 4 ]; do
        looks=$((looks + 1))
        [ "$looks" -le 40 ] || { echo "FAIL: an ad stays on screen"; exit 1; }
        if [ "$(ad_state)" = closable ]; then
            click_at 985 95
            quiet=0
        elif [ "$(log_count "HandleAdOpened event received")" -gt "$(log_count "HandleAdClosed event received")" ]; then
            quiet=0  # the primary source's ad is still counting down
        else
            quiet=$((quiet + 1))
        fi
        sleep 0.5
    done
}

# The map shows scene 2; `maps` counts its loads so far. An interstitial may come with it.
maps=0
back_on_map() {
    maps=$((maps + 1))
    wait_for_log "Loading scene 2 (Selection)" "$maps" 30
    sleep 1.5
    close_ads
    expect_setting LevelUnlocks "$1"
}

# Opens a scene from the map and waits until its loading overlay has lifted (and an interstitial
# that came with the scene is closed).
enter() {
    click_at "$1" "$2"
    wait_for_log "$3" 1 15
    sleep 3.5
    close_ads
}

# Two long drags down, held still before each release so that the map does not glide on, bring its
# upper end into view.
map_to_top() {
    local i x0 y0 x1 y1 step
    read -r x0 y0 < <(window_point 540 250)
    read -r x1 y1 < <(window_point 540 1750)
    for i in 1 2; do
        xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
        for step in $(seq 1 20); do
            xdotool mousemove --window "$window" "$x0" $((y0 + (y1 - y0) * step / 20))
            sleep 0.03
        done
        sleep 0.4
        xdotool mouseup 1
        sleep 0.3
    done
    sleep 1.5
}

start_xvfb
trap 'kill "$listener" 2>/dev/null || true; stop_all' EXIT
start_game --data-dir "$data" --fresh --config "$work/config.json"
xdotool windowfocus --sync "$window" 2>/dev/null || true

# The menu, once the splash and the menu's loading overlay are over.
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5
click_at 540 1700
back_on_map 0

# The spa: each tool's button, then the tool (resting at the bottom left) rubbed over her face.
enter 759 1529 "Loading scene 3 (Spa)"
spa_step() {
    click_at 980 "$1"
    sleep 0.5
    drag_and_rub 348 1642 444 913 8
    sleep 0.8
}
spa_step 525    # mint cream
spa_step 865    # shower
spa_step 1375   # towel
spa_step 695    # lilac cream
spa_step 1035   # sponge
shot spa        # before the last step: its celebration may bring an interstitial
spa_step 865    # shower again
back_on_map 1

# Makeup: blush 2, lipstick 3 and eye shadow 4.
enter 444 1094 "Loading scene 4 (MakeUp)"
click_at 288 1630
sleep 0.5
click_at 288 1460
sleep 0.6
click_at 456 1630
sleep 0.5
click_at 960 1460
sleep 0.6
click_at 624 1630
sleep 1
close_ads
shot makeup
click_at 120 120
back_on_map 2

# Hair styling: style 3, combed to the end.
enter 466 559 "Loading scene 5 (HairStyle)"
click_at 840 1570
sleep 0.5
click_at 950 1280
sleep 0.5
for _ in 1 2 3; do
    drag_and_rub 847 768 540 344 4
    sleep 0.5
done
sleep 1
shot hair
click_at 120 120
back_on_map 3

# The boutique: dress 2, shoes 3, and the locked necklace 6 opened by a rewarded video.
enter 763 119 "Loading scene 6 (Dress)"
click_at 288 1630
sleep 0.6
close_ads
click_at 792 1460
sleep 0.8
click_at 456 1630
sleep 0.6
close_ads
click_at 456 1460
sleep 0.8
click_at 960 1630                # the padlock asks first
sleep 0.8
click_at 340 1240                # yes, watch the video
wait_for_log "HandleRewardBasedVideoOpened event received" 1 10
sleep 6.5                        # the video plays to its end
close_ads
wait_for_log "HandleRewardBasedVideoRewarded event received for 10 coins" 1 5
sleep 0.5
click_at 960 1630
sleep 0.6
close_ads
click_at 120 120                 # the full view
sleep 1
shot boutique
click_at 960 120                 # continue
back_on_map 4

# The restaurant: a burger with cheese and ketchup from the bottle, a juice, served and eaten.
map_to_top
enter 300 1590 "Loading scene 7 (Restaurant)"
click_at 310 1220                # the burger
sleep 0.8
click_at 130 1580                # patty
sleep 0.8
click_at 335 1580                # cheese, which opens the ketchup
sleep 1.5
click_at 118 374                 # the ketchup
sleep 1.5
drag_and_rub 914 773 540 509 5   # poured over the burger
sleep 0.8
click_at 540 1580                # lettuce
sleep 0.8
click_at 502 374                 # a juice on the side
sleep 0.8
click_at 950 1580                # the bun closes it
sleep 2.5
click_at 950 130                 # served
sleep 2
shot restaurant
click_at 540 1200                # the burger is eaten
sleep 5
click_at 787 1073                # and the juice
back_on_map 5

# The photo shoot: two photos on two backdrops, then home to the menu.
map_to_top
enter 737 1268 "Loading scene 8 (PhotoShoot)"
click_at 100 570
sleep 0.5
click_at 930 1490
sleep 1.5
click_at 990 140
sleep 0.6
click_at 100 1010
sleep 0.5
click_at 930 1490
sleep 1.5
shot photo
click_at 990 140
sleep 0.6
click_at 110 110
wait_for_log "Loading scene 1 (MainMenu)" 2 10
sleep 3.5
click_at 540 1700
back_on_map 5

# A second visit to the restaurant, left at once, opens the gym.
map_to_top
enter 300 1590 "Loading scene 7 (Restaurant)"
# Its home button answers once the table is set; the player taps again until the map comes.
for _ in 1 2 3 4 5; do
    close_ads
    click_at 120 120
    sleep 3
    [ "$(log_count "Loading scene 2 (Selection)")" -gt "$maps" ] && break
done
back_on_map 6

# The gym: four figures, traced waypoint by waypoint. The line grows while the finger moves over it,
# so the finger circles on each waypoint until the game reports it reached ("Value Changed").
map_to_top
enter 531 796 "Loading scene 9 (Gym)"
reached=0
trace() {
    local points=("$@") x0 y0 x1 y1 i step wx wy
    read -r x0 y0 < <(window_point "${points[0]}" "${points[1]}")
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for ((i = 2; i < ${#points[@]}; i += 2)); do
        read -r x1 y1 < <(window_point "${points[i]}" "${points[i + 1]}")
        for step in $(seq 1 30); do
            xdotool mousemove --window "$window" $((x0 + (x1 - x0) * step / 30)) $((y0 + (y1 - y0) * step / 30))
            sleep 0.02
        done
        reached=$((reached + 1))
        for step in $(seq 1 300); do
            [ "$(log_count "Value Changed")" -ge "$reached" ] && break
            xdotool mousemove --window "$window" $((x1 + (step % 2) * 5)) $((y1 + (step % 2) * 5))
            sleep 0.02
        done
        [ "$(log_count "Value Changed")" -ge "$reached" ] || { echo "FAIL: waypoint $reached never reached"; exit 1; }
        x0=$x1
        y0=$y1
    done
    xdotool mouseup 1
    # Her dance, then the next figure.
    sleep 6
}
trace 175 499 905 499
trace 156 326 348 672 540 326 732 672 924 326
trace 290 288 790 288 790 787 290 787 290 288
# Pictured while she dances; the finale after the last figure brings an interstitial.
shot gym
sleep 1
trace 540 230 463 432 248 443 416 578 359 786 540 668 721 786 664 578 832 443 617 432 540 230
back_on_map 9

# The theatre: a dance, then home to the menu.
map_to_top
enter 358 318 "Loading scene 10 (Theatre)"
click_at 660 1770
sleep 3.4
shot theatre
sleep 3.5
click_at 120 120
wait_for_log "Loading scene 1 (MainMenu)" 3 10
sleep 1
expect_setting LevelUnlocks 9

# What she chose on the way is stored; the photos are on disk; nothing failed.
for pair in blushid=2 lipsid=3 eyeshade=4 hairid=3 dressid=2 shoeid=3 neckid=6 BoutiqueNecklace6=1; do
    expect_setting "${pair%=*}" "${pair#*=}"
done
for picture in velbrisa1 velbrisa2; do
    [ -f "$data/TempImages/$picture.png" ] || { echo "FAIL: no TempImages/$picture.png"; exit 1; }
done
# The window log marks each line's channel; the promo cards find no server on 127.0.0.1:8080 here.
errors=$(grep -E '^error: |Error Occured' "$log" | grep -vE '^error: (SelfCrossPromo|NativeAds|MoreAppsPage): WWW error: ' || true)
[ -z "$errors" ] || { echo "FAIL: errors in the log:"; echo "$errors"; exit 1; }
echo "PASS: the mouse played every scene through in the window"

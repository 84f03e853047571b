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

# The map shows scene 2; `maps` counts its loads so far. An interstitial may come with it.
maps=0
back_on_map() {
    maps=$((maps + 1))
    wait_for_log "Loading scene 2 (Selection)" "$maps" 60
    settle_ads Selection
    expect_setting LevelUnlocks "$1"
    echo "on the map with the counter at $1 ($SECONDS s)"
}

# enter NAME SCENE: opens the scene of the map's button NAME and waits until it takes taps (and an
# interstitial that came with it is closed).
enter() {
    tap_on_map "$1"
    settle_ads "$2"
}

# pick PATH KEY VALUE: taps a salon item and waits until the look stores it.
pick() {
    tap "$1"
    wait_state "setting('$2') == $3"
}

start_xvfb
trap 'kill "$listener" 2>/dev/null || true; stop_all' EXIT
start_game --data-dir "$data" --fresh --config "$work/config.json"
focus_window

# The menu, once the splash and the menu's loading overlay are over.
wait_for_log "Loading scene 1 (MainMenu)" 1 60
tap Canvas/PlayButton
back_on_map 0

# The spa: each tool's button, then the tool (resting at the bottom left) rubbed over her face until
# its step is done and it goes away.
enter Spa Spa
spa_step() {
    tap "Canvas/ToolColumn/$1Button"
    wait_state "active('$1')"
    rub_until "$1" SpaGirl/Character/Pose/FaceTarget "not active('$1')"
}
spa_step MintCream
spa_step Shower
spa_step Towel
spa_step LilacCream
spa_step Sponge
shot spa        # before the last step: its celebration may bring an interstitial
spa_step Shower
back_on_map 1

# Makeup: blush 2, lipstick 3 and eye shadow 4.
enter Makeup MakeUp
pick Canvas/ToolTab/BlushItems/MakeupBlush2 blushid 2
tap Canvas/ToolTab/LipsTab
pick Canvas/ToolTab/LipsItems/MakeupLips3 lipsid 3
tap Canvas/ToolTab/ShadowTab
pick Canvas/ToolTab/ShadowItems/MakeupShadow4 eyeshade 4
shot makeup
tap Canvas/BackButton
back_on_map 2

# Hair styling: style 3, combed to the end (the comb goes away).
enter Hair HairStyle
tap Canvas/Picker/Style3
tap Canvas/CombButton
wait_state "active('Comb')"
rub_until Comb HairTarget "not active('Comb')"
wait_state "setting('hairid') == 3 and active('Canvas/Picker/Style3/Tick')"
shot hair
tap Canvas/BackButton
back_on_map 3

# The boutique: dress 2, shoes 3, and the locked necklace 6 opened by a rewarded video.
camera="str(find('Main Camera')['position']) + str(find('Main Camera')['components'])"
enter Boutique Dress
pick Canvas/ToolTab/DressItems/BoutiqueDress2 dressid 2
tap Canvas/ToolTab/ShoesTab
pick Canvas/ToolTab/ShoesItems/BoutiqueShoes3 shoeid 3
tap Canvas/ToolTab/NecklaceTab
tap Canvas/ToolTab/NecklaceItems/BoutiqueNecklace6/VideoLock   # the padlock asks first
tap BoutiquePanels/ConfirmVideo/Panel/Yes                       # yes, watch the video
wait_for_log "HandleRewardBasedVideoOpened event received" 1 60
wait_state "ad and ad['finished'] and ad['closable']" 60        # the video plays to its end
close_ad
wait_for_log "HandleRewardBasedVideoRewarded event received for 10 coins" 1 60
wait_state "setting('BoutiqueNecklace6') == 1"
pick Canvas/ToolTab/NecklaceItems/BoutiqueNecklace6 neckid 6
tap Canvas/FullViewButton        # the full view
wait_steady "$camera"
shot boutique
tap Canvas/ContinueButton
back_on_map 4

# The restaurant: a burger with cheese and ketchup from the bottle, a juice, served and eaten.
restaurant=RestaurantScene
enter Restaurant Restaurant
tap Canvas/BurgerButton
for item in Patty Cheese; do     # the cheese opens the ketchup
    tap "Canvas/BurgerPanel/$item"
    wait_state "active('Canvas/BurgerPanel/$item/Tick')"
done
tap ResturantScene2/Ketchup
wait_state "active('KetchupBottle')"
rub_until KetchupBottle BurgerPlate/SpawnPoint "not active('KetchupBottle')"   # poured over it
tap Canvas/BurgerPanel/Lettuce
wait_state "active('Canvas/BurgerPanel/Lettuce/Tick')"
tap ResturantScene2/JuiceButton  # a juice on the side
tap Canvas/BurgerPanel/Bun       # the bun closes it
wait_state "active('Canvas/BurgerPanel/Bun/Tick')"
tap Canvas/Back                  # served
wait_state "tap('Table/BurgerPlate/SpawnPoint/DishMasks')" 60 Table/BurgerPlate/SpawnPoint/DishMasks
shot restaurant
tap Table/BurgerPlate/SpawnPoint/DishMasks   # the burger is eaten
wait_state "field('$restaurant', 'RestaurantScene', 'Maskid') >= 1"
tap Table/Juice                  # and the juice
wait_state "field('$restaurant', 'RestaurantScene', 'counter') == 0"
back_on_map 5

# The photo shoot: two photos on two backdrops, then home to the menu.
photo() {
    tap "Canvas/Backdrops/Backdrop$1"
    tap Canvas/CameraButton
    wait_state "tap('DialogCanvas/PhotoDialogue/CloseButton')" 60 DialogCanvas/PhotoDialogue/CloseButton
    for _ in $(seq 300); do
        [ -f "$data/TempImages/velbrisa$2.png" ] && return 0
        sleep 0.1
    done
    echo "FAIL: no TempImages/velbrisa$2.png"
    exit 1
}
enter Photoshoot PhotoShoot
photo 2 1
tap DialogCanvas/PhotoDialogue/CloseButton
photo 4 2
shot photo
tap DialogCanvas/PhotoDialogue/CloseButton
tap Canvas/HomeButton
wait_for_log "Loading scene 1 (MainMenu)" 2 60
tap Canvas/PlayButton
back_on_map 5

# A second visit to the restaurant, left at once, opens the gym. Its home button answers once the
# table is set; the player taps again until the map comes.
enter Restaurant Restaurant
for _ in $(seq 20); do
    tap Canvas/BackHome
    for _ in $(seq 30); do
        [ "$(log_count "Loading scene 2 (Selection)")" -gt "$maps" ] && break 2
        sleep 0.1
    done
done
back_on_map 6

# The gym: four figures, traced marker by marker. The line grows while the finger moves over it, so
# the finger circles on each marker until the game reports it reached ("Value Changed"); the next
# figure comes after her dance.
enter Gym Gym
reached=0
trace() {
    local figure="Exercises/$1" markers=$2 x0 y0 x1 y1 i step deadline
    wait_state "active('$figure') and not active('Exercises/$3')" 60
    read -r x0 y0 < <(state_of "centre('$figure/Markers/Marker0')")
    pointer "$x0" "$y0"
    xdotool mousedown 1
    for ((i = 1; i < markers; i++)); do
        read -r x1 y1 < <(state_of "centre('$figure/Markers/Marker$i')")
        for step in $(seq 1 30); do
            pointer $((x0 + (x1 - x0) * step / 30)) $((y0 + (y1 - y0) * step / 30))
            sleep 0.02
        done
        reached=$((reached + 1))
        deadline=$(( $(date +%s) + 60 ))
        while [ "$(log_count "Value Changed")" -lt "$reached" ]; do
            [ "$(date +%s)" -lt "$deadline" ] || { echo "FAIL: $figure: marker $i never reached"; exit 1; }
            pointer $((x1 + (step % 2) * 5)) $((y1 + (step % 2) * 5))
            step=$((step + 1))
            sleep 0.02
        done
        x0=$x1
        y0=$y1
    done
    xdotool mouseup 1
}
trace Line 2 None
trace Zigzag 5 Line
trace Square 5 Zigzag
# Pictured while she dances; the finale after the last figure brings an interstitial.
wait_state "not active('Exercises/Square')"
shot gym
trace Star 11 Square
back_on_map 9

# The theatre: a dance, then home to the menu.
enter Theatre Theatre
dance=Canvas/DanceButtons/Dance3
tap "$dance"
wait_state "find('GameManager/Character/Pose')['rotation'] < -3"   # her curtsy
shot theatre
wait_state "field('$dance', 'Button', 'interactable') == 1"
tap Canvas/HomeButton
wait_for_log "Loading scene 1 (MainMenu)" 3 60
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

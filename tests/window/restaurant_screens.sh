#!/usr/bin/env bash
# Plays the restaurant in a real window on a virtual X server with the real mouse: a burger is
# stacked, ketchup poured over it, a juice added, the dish served and eaten, and the game goes back to
# the map. Keeps two pictures of the window (mid-pour and mid-meal) in WORK_DIR.
# Usage: restaurant_screens.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
capture="$here/../../tools/window/capture.py"
rm -rf "$work"
mkdir -p "$work"
log="$work/data/tovisna.log"

# The restaurant's map button opens at LevelUnlocks 4 and above.
cat > "$work/seed.play" <<'PLAY'
setting LevelUnlocks 5
start
PLAY
"$game" --headless --data-dir "$work/data" --fresh --script "$work/seed.play" > "$work/seed.out" 2>&1

# Tall enough for the window to open at the game's own 1080x1920.
Xvfb -displayfd 3 -screen 0 1200x2100x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=":$(head -n 1 "$work/display")"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do
    xdotool getdisplaygeometry > /dev/null 2>&1 && break
    sleep 0.1
done

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" > "$work/game.out" 2>&1 &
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
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920; print s }')
# Screen points of the 1080x1920 game to window points.
at() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v s="$scale" -v x="$1" -v y="$2" \
        'BEGIN { printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}
click() {
    read -r wx wy < <(at "$1" "$2")
    xdotool mousemove --window "$window" "$wx" "$wy" click 1
    sleep "${3:-0.7}"
}
# Press at one point, glide to another in steps, hold there for a while, release.
glide() {
    read -r fx fy < <(at "$1" "$2")
    read -r tx ty < <(at "$3" "$4")
    xdotool mousemove --window "$window" "$fx" "$fy" mousedown 1
    for step in $(seq 1 12); do
        xdotool mousemove --window "$window" $((fx + (tx - fx) * step / 12)) $((fy + (ty - fy) * step / 12))
        sleep 0.05
    done
    sleep "$5"
}
shot() {
    python3 "$capture" "$work/$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

xdotool windowfocus --sync "$window" 2>/dev/null || true
click 540 1700
wait_for_log "Loading scene 2 (Selection)"
sleep 1.0
# Scroll the map up to the restaurant, then tap it.
glide 540 500 540 1400 0.6
xdotool mouseup 1
sleep 1.0
click 232 600 0.2
wait_for_log "Loading scene 7 (Restaurant)"
sleep 3.5

click 310 1220                      # the burger
for x in 130 335 540 745; do        # patty, cheese, lettuce, tomato
    click "$x" 1580
done
click 130 1780 1.5                  # onion
click 118 374 1.0                   # the ketchup opens with the cheese
glide 914 768 560 520 1.0           # the bottle over the stack, pouring
shot window-restaurant-sauce.png
sleep 4.0
xdotool mouseup 1
sleep 1.0
click 502 374                       # a juice for the table
click 950 1580 2.6                  # the bun closes the dish
click 950 130 2.0                   # to the table
click 540 1042 2.1                  # the first bites of the dish
shot window-restaurant-eating.png
click 790 1083 0.2                  # and the juice
wait_for_log "Loading scene 2 (Selection)"
[ -s "$work/window-restaurant-sauce.png" ] && [ -s "$work/window-restaurant-eating.png" ] ||
    { echo "FAIL: no pictures"; exit 1; }
echo "PASS: the restaurant was played in the window and led back to the map"

#!/usr/bin/env bash
# In a real window on a virtual X server, the real mouse plays the start of the spa: it opens the
# scene from the map, paints the first cream on with the jar and washes it with the shower; the wash
# makes progress ("Soaping"). Usage: spa_drag.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
log="$work/data/tovisna.log"

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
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

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --fresh > "$work/game.out" 2>&1 &
game_pid=$!

wait_for_log() {
    for _ in $(seq 200); do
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

# The menu is up once the splash (3 s) and the menu's loading overlay (2.7 s) are over.
wait_for_log "Loading scene 1 (MainMenu)"
sleep 3.5

eval "$(xdotool getwindowgeometry --shell "$window")"
# A point of the 1080x1920 screen in the window, which scales it to fit and centres it between bars.
to_window() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}
click() {
    read -r x y < <(to_window "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" click 1
}
# Presses on (x0, y0), glides to (x1, y1), rubs around there for `rubs` strokes, and lets go.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 rubs=$5 i
    read -r wx wy < <(to_window "$x0" "$y0")
    xdotool mousemove --window "$window" "$wx" "$wy" mousedown 1
    for i in $(seq 1 12); do
        read -r wx wy < <(to_window $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12)))
        xdotool mousemove --window "$window" "$wx" "$wy"
        sleep 0.04
    done
    for i in $(seq 1 "$rubs"); do
        read -r wx wy < <(to_window $((x1 + (i % 2) * 120 - 60)) $((y1 + (i % 3) * 60 - 60)))
        xdotool mousemove --window "$window" "$wx" "$wy"
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.4
}

xdotool windowfocus --sync "$window" 2>/dev/null || true
click 540 1700
wait_for_log "Loading scene 2 (Selection)"
sleep 3.2
click 759 1529
wait_for_log "Loading scene 3 (Spa)"
sleep 3.5

# Step 0: the jar at rest (-1, -3.55) in the world, i.e. (348, 1642) on screen; the face at (444, 908).
click 980 525
drag 348 1642 444 908 40
drag 348 1642 444 908 40
# Step 1 opens the shower, whose spray washes the cream off.
click 980 865
drag 348 1642 444 808 30
wait_for_log "Soaping"
echo "PASS: the real mouse dragged the spa's tools over the face and the treatment went on"

#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server: the real mouse clicks the menu's play button,
# and Escape reaches the game as the back key. Usage: mouse_and_back_key.sh TOVISNA_BINARY WORK_DIR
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
# The 1080x1920 screen is scaled to fit the window and centred between bars.
read -r click_x click_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x=540 -v y=1700 'BEGIN {
    s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
    printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }')

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"

xdotool mousemove --window "$window" "$click_x" "$click_y" click 1
wait_for_log "Loading scene 2 (Selection)"
echo "PASS: the mouse clicked play and Escape reached the game"

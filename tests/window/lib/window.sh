# Shared steps of the window tests: a virtual X server, the game in a window, its log, and clicks in
# the game's logical 1080x1920 coordinates. Source it after setting `game` and `work`.

# Starts Xvfb on a free display (it writes the number to fd 3) and exports DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    trap stop_all EXIT
    for _ in $(seq 50); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && break
        sleep 0.1
    done
}

stop_all() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# Starts the game with the given options and waits for its window; sets game_pid and window.
start_game() {
    SDL_AUDIODRIVER=dummy "$game" "$@" > "$work/game.out" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no game window"; cat "$work/game.out"; exit 1; }
}

# How many lines of the game's log file contain the text.
log_count() {
    if [ -f "$log" ]; then grep -cF -- "$1" "$log" || true; else echo 0; fi
}

# Waits until the game's log file holds a line containing the text (COUNT such lines, 1 by default;
# for at most SECONDS, 20 by default).
wait_for_log() {
    local count=${2:-1} tries=$(( ${3:-20} * 10 ))
    for _ in $(seq "$tries"); do
        if [ "$(log_count "$1")" -ge "$count" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the log never showed: $1"
    tail -n 20 "$log" 2>/dev/null || true
    exit 1
}

# Window pixel of a point of the logical screen (scaled to fit and centred between bars).
window_point() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}

click_at() {
    local x y
    read -r x y < <(window_point "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# A real mouse drag from one logical point to another in small steps.
drag_from_to() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(window_point "$1" "$2")
    read -r x1 y1 < <(window_point "$3" "$4")
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for i in $(seq 1 ${5:-20}); do
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / ${5:-20})) $((y0 + (y1 - y0) * i / ${5:-20}))
        sleep 0.03
    done
    xdotool mouseup 1
}

# A drag that stays: press on one logical point, glide to the other, keep the button down there for
# SECONDS with small circles (what a finger rubbing a tool over her does), and let go.
drag_and_rub() {
    local x0 y0 x1 y1 i steps
    read -r x0 y0 < <(window_point "$1" "$2")
    read -r x1 y1 < <(window_point "$3" "$4")
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for i in $(seq 1 15); do
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / 15)) $((y0 + (y1 - y0) * i / 15))
        sleep 0.03
    done
    steps=$(awk -v s="$5" 'BEGIN { printf "%d", s / 0.05 }')
    for i in $(seq 1 "$steps"); do
        xdotool mousemove --window "$window" $((x1 + (i % 4 < 2 ? 6 : -6))) $((y1 + (i % 2 ? 6 : -6)))
        sleep 0.05
    done
    xdotool mouseup 1
}

# A PNG of the game's window as the X server shows it.
window_shot() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/../window_shot.py" "$window" "$1"
}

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

# Waits until the game's log file holds a line containing the text.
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

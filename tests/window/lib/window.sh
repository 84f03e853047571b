# Shared steps of the window tests: a virtual X server, the game in a window, its log, clicks and drags
# in the game's logical 1080x1920 coordinates, and pictures of the window. Source it, then either call
# `window_test "$@"` or set `game`, `work` and `log` yourself.

window_lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# window_test TOVISNA_BINARY WORK_DIR: the two arguments every window test takes. Empties WORK_DIR and
# sets game, work, data (the game's data folder in it) and log (the game's log there).
window_test() {
    game=$1
    work=$2
    rm -rf "$work"
    mkdir -p "$work"
    data="$work/data"
    log="$data/tovisna.log"
}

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

# Starts a window manager (e.g. openbox) on the display and waits until it has announced itself.
start_window_manager() {
    "$1" > "$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
}

# also_stop PID: a helper process of the test (a listener, a server) that stop_all ends too.
also_stop() {
    also_stopped+=("$1")
    trap stop_all EXIT
}
also_stopped=()

stop_all() {
    local pid
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    for pid in "${also_stopped[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# prepare_data LINE...: runs a play script of these lines headless on a fresh data folder $data, to
# store settings before the window opens.
prepare_data() {
    printf '%s\n' "$@" > "$work/prepare.play"
    "$game" --headless --data-dir "$data" --fresh --script "$work/prepare.play" --output-dir "$work" \
        > "$work/prepare.out" 2>&1 || { echo "FAIL: could not prepare the data folder"; cat "$work/prepare.out"; exit 1; }
}

# Gives the game's window the keyboard.
focus_window() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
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

# Moves the mouse to a logical point (a held button stays held).
pointer() {
    local x y
    read -r x y < <(window_point "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y"
}

# press_and_glide X0 Y0 X1 Y1 STEPS PAUSE: presses at the first logical point and moves to the second
# in STEPS moves, PAUSE seconds apart. The button stays down.
press_and_glide() {
    local x0 y0 x1 y1 i
    read -r x0 y0 < <(window_point "$1" "$2")
    read -r x1 y1 < <(window_point "$3" "$4")
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for i in $(seq 1 "$5"); do
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / $5)) $((y0 + (y1 - y0) * i / $5))
        sleep "$6"
    done
}

# drag_and_hold X0 Y0 X1 Y1 STEPS HOLD [PAUSE]: a drag in STEPS moves (PAUSE, 0.03 s, apart) that holds
# the button still HOLD seconds before the release, so that a scrolled view does not glide on.
drag_and_hold() {
    press_and_glide "$1" "$2" "$3" "$4" "$5" "${7:-0.03}"
    sleep "$6"
    xdotool mouseup 1
}

# From the main menu to the level map: waits (up to 30 s each) for the menu's buttons (the splash takes
# 3 s, the menu's loading overlay 2.7 s), gives the window the keyboard and clicks play.
open_map() {
    wait_for_log "Loading scene 1 (MainMenu)" 1 30
    sleep 3.5
    focus_window
    click_at 540 1700
    wait_for_log "Loading scene 2 (Selection)" 1 30
}

# enter_from_map X Y: from the main menu to a salon scene whose map button sits near the map's upper
# end: the map is scrolled to that end and the button at (X, Y) clicked.
enter_from_map() {
    open_map
    sleep 3.5
    # The map starts at its lower end; two long drags down bring its upper end into view.
    drag_and_hold 540 250 540 1750 25 0.3 0.02
    drag_and_hold 540 250 540 1750 25 0.3 0.02
    sleep 1.5
    click_at "$1" "$2"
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
    python3 "$window_lib_root/tools/window/capture.py" "$1" "$window"
}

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

# Starts Xvfb on a free display (it writes the number to fd 3) and exports DISPLAY. -noreset: by
# default the server resets itself whenever its last client leaves, and a game connecting during that
# reset (just after the readiness probe below has left) is refused and would start without a display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    trap stop_all EXIT
    local answered=""
    for _ in $(seq 600); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && { answered=1; break; }
        sleep 0.1
    done
    [ -n "$answered" ] || { echo "FAIL: Xvfb on $DISPLAY never answered"; cat "$work/xvfb.log"; exit 1; }
}

# Starts a window manager (e.g. openbox) on the display and waits until it has announced itself.
start_window_manager() {
    "$1" > "$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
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

# Starts the game with the given options and waits for its window; sets game_pid and window. The game
# writes its state to $work/state on request (see dump_state).
start_game() {
    rm -rf "$work/state"
    mkdir -p "$work/state"
    SDL_AUDIODRIVER=dummy "$game" "$@" --test-state "$work/state" > "$work/game.out" 2>&1 &
    game_pid=$!
    window=""
    # By wall time, not by tries: on a busy machine each look at the server can itself take a while.
    # The window is found by its title, or by the game's process id that SDL sets on it.
    local deadline=$((SECONDS + 90))
    while [ "$SECONDS" -lt "$deadline" ]; do
        window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] || window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "FAIL: no game window (display $DISPLAY; game $(kill -0 "$game_pid" 2>/dev/null && echo running || echo gone))"
        xwininfo -root -tree 2>&1 | head -n 20 || true
        cat "$work/game.out"
        exit 1
    fi
}

# How many lines of the game's log file contain the text.
log_count() {
    if [ -f "$log" ]; then grep -cF -- "$1" "$log" || true; else echo 0; fi
}

# Waits until the game's log file holds a line containing the text (COUNT such lines, 1 by default;
# for at most SECONDS, 60 by default).
wait_for_log() {
    local count=${2:-1} tries=$(( ${3:-60} * 10 ))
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

state_py="$window_lib_root/tests/window/lib/state.py"

# dump_state [PATH...]: has the game write its state now (SIGUSR1) and sets `state` to the file; the
# objects named are told where a finger would tap them. Waits up to 60 s for the file.
dump_state() {
    state=$(python3 "$state_py" dump "$work/state" "$game_pid" "$@")
}

# state_of EXPRESSION: the expression's value in the last dump (see lib/state.py); true when truthy.
state_of() {
    python3 "$state_py" "$(cat "$work/state/last")" "$1"
}

# wait_state EXPRESSION [SECONDS [PATH...]]: dumps the state until the expression holds (60 s unless
# given); the paths are asked about for tap() and why(). Prints nothing; state_of reads the last dump.
wait_state() {
    local expression=$1 seconds=${2:-60}
    shift $(( $# < 2 ? $# : 2 ))
    python3 "$state_py" wait "$work/state" "$game_pid" "$seconds" "$expression" "$@" > "$work/wait.out" ||
        { cat "$work/wait.out"; tail -n 20 "$log" 2>/dev/null || true; exit 1; }
}

# wait_steady EXPRESSION [SECONDS [PATH...]]: like wait_state, until the expression is true and has
# the same value in two dumps in a row (a moving thing has come to rest); sets `steady` to it.
wait_steady() {
    local expression=$1 seconds=${2:-60}
    shift $(( $# < 2 ? $# : 2 ))
    steady=$(python3 "$state_py" wait --steady "$work/state" "$game_pid" "$seconds" "$expression" "$@") ||
        { echo "$steady"; tail -n 20 "$log" 2>/dev/null || true; exit 1; }
}

# tap PATH [SECONDS]: waits until the object takes a tap (shown, not covered, no ad, art cover or
# loading overlay, a button interactable) at the same point in two dumps in a row (it has come to
# rest; 60 s unless given), and clicks the real mouse there. An interstitial that comes up meanwhile
# is closed as a player would, once it may be (a rewarded video only once it has played out).
tap() {
    local point
    point=$(python3 "$state_py" wait --steady --close-ads "$window" "$work/state" "$game_pid" "${2:-60}" \
        "tap('$1')" "$1") || { echo "$point"; tail -n 20 "$log" 2>/dev/null || true; exit 1; }
    # shellcheck disable=SC2086
    click_at $point
}

# close_ad [SECONDS]: waits (60 s unless given) for a full-screen ad that may be closed and closes it
# with its close control; waits until it has gone.
close_ad() {
    wait_state "ad and ad['closable']" "${1:-60}"
    # shellcheck disable=SC2046
    click_at $(state_of "(ad['close']['x'], ad['close']['y'])")
    wait_state "not ad"
}

# settle_ads SCENE: once scene SCENE is shown and the connectivity check it starts has answered (an
# interstitial follows it at once, or none does), closes the interstitial that came, if one did.
settle_ads() {
    wait_scene "$1"
    wait_state "not field('Ads', 'InternetConnectivity', 'busy')"
    if state_of "ad" > /dev/null; then
        close_ad
    fi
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

# From the main menu to the level map: the play button is tapped once it takes taps (the splash and
# the menu's loading overlay are over).
open_map() {
    wait_for_log "Loading scene 1 (MainMenu)" 1 60
    focus_window
    tap Canvas/PlayButton
    wait_for_log "Loading scene 2 (Selection)" 1 60
}

# wait_scene NAME [SECONDS]: waits until scene NAME is shown and takes taps: its art is made and its
# loading overlay has lifted (60 s unless given).
wait_scene() {
    wait_state "scene == '$1' and not covered and not active('LoadingCanvas/Loading')" "${2:-60}"
}

# wait_rest PATH [SECONDS]: waits until the object is drawn with its centre where it was at the dump
# before (a scrolled view has come to rest), asking where it takes a tap; sets `centre`.
wait_rest() {
    wait_steady "centre('$1') if not covered else None" "${2:-60}" "$1"
    centre=$steady
}

# tap_on_map NAME: on the level map, scrolls the button Canvas/ScrollView/MapContent/NAME to the
# middle of the screen (or above or below it, where a card covers the middle) with drags held still
# before their release, so the map does not glide on, and taps it once it has come to rest there.
tap_on_map() {
    local path="Canvas/ScrollView/MapContent/$1" x y target shift
    wait_state "drawn('$path') and not covered and not active('LoadingCanvas/Loading')"
    for target in 960 560 1400 960 560 1400; do
        wait_rest "$path"
        read -r x y <<< "$centre"
        shift=$(( target - y ))
        if [ "$shift" -gt 40 ] || [ "$shift" -lt -40 ]; then
            [ "$shift" -le 1400 ] || shift=1400
            [ "$shift" -ge -1400 ] || shift=-1400
            drag_and_hold 540 $(( 960 - shift / 2 )) 540 $(( 960 + shift / 2 )) 25 0.3 0.02
            wait_rest "$path"
        fi
        if state_of "tap('$path')" > /dev/null; then
            # shellcheck disable=SC2046
            click_at $(state_of "tap('$path')")
            return 0
        fi
    done
    echo "FAIL: the map never showed $1 where it takes a tap: $(state_of "why('$path')")"
    exit 1
}

# enter_from_map NAME: from the main menu through the level map into the salon scene of the map's
# button NAME.
enter_from_map() {
    open_map
    tap_on_map "$1"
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

# rub_until FROM TO EXPRESSION [SECONDS]: presses on the object FROM (a tool) once it has come to rest
# where it takes a tap, glides to where the object TO takes one and rubs small circles there until
# the expression holds in the game's state (60 s unless given), then lets go. With `rub_shot` set to a
# file, the window is pictured there once the finger is over TO.
rub_until() {
    local x0 y0 x1 y1 i deadline
    wait_rest "$1"
    wait_state "tap('$1') and tap('$2')" 60 "$1" "$2"
    read -r x0 y0 < <(state_of "tap('$1')")
    read -r x1 y1 < <(state_of "tap('$2')")
    press_and_glide "$x0" "$y0" "$x1" "$y1" 12 0.04
    deadline=$(( $(date +%s) + ${4:-60} ))
    while :; do
        # With rub_shot set, the first rub is pictured there (once).
        [ -z "${rub_shot:-}" ] || { window_shot "$rub_shot"; rub_shot=""; }
        for i in $(seq 1 8); do
            pointer $((x1 + (i % 4 < 2 ? 40 : -40))) $((y1 + (i % 2 ? 40 : -40)))
            sleep 0.05
        done
        # One look at the state: true when the expression holds.
        python3 "$state_py" wait "$work/state" "$game_pid" 0 "$3" > /dev/null && break
        if [ "$(date +%s)" -ge "$deadline" ]; then
            xdotool mouseup 1
            echo "FAIL: rubbing $1 over $2, still not: $3 (it is $(state_of "$3"))"
            exit 1
        fi
    done
    xdotool mouseup 1
}

# A PNG of the game's window as the X server shows it.
window_shot() {
    python3 "$window_lib_root/tools/window/capture.py" "$1" "$window"
}

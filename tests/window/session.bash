# Shared by the window tests (sourced, not run): a virtual X server on a free display, the game in it,
# and waiting for the game's log and window. Expects $work (an empty folder) and $game to be set.
# Sets DISPLAY, $log, $window, $xvfb, $game_pid (and $wm_pid); stops them all on exit.

# start_session SCREEN_GEOMETRY [WINDOW_MANAGER]: Xvfb with one screen (e.g. 1280x1024x24), the
# window manager if one is named (waiting until it has announced itself), then the game with a fresh
# data folder, then waits for its window.
start_session() {
    log="$work/data/tovisna.log"
    # Xvfb picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    trap stop_session EXIT
    export DISPLAY=":$(head -n 1 "$work/display")"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && break
        sleep 0.1
    done
    if [ -n "${2:-}" ]; then
        "$2" > "$work/wm.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
    fi
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --fresh > "$work/game.out" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no game window"; cat "$work/game.out"; exit 1; }
}

stop_session() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# wait_for_log TEXT: up to 20 s for a log line containing TEXT.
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

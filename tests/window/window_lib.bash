# Shared by the window tests (source it; it is not a test itself): a virtual X server on a free
# display, the game in a window on it, and ways to wait for the game's log and to point at its screen.
# Sets: work (the test's folder, emptied), data, log, game_pid, window.

# start_xvfb WORK_DIR: empties WORK_DIR and starts Xvfb; DISPLAY is exported and a trap stops it all.
start_xvfb() {
    work=$1
    rm -rf "$work"
    mkdir -p "$work"
    data="$work/data"
    log="$data/tovisna.log"
    # Xvfb picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    trap 'stop_all' EXIT
    for _ in $(seq 50); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && break
        sleep 0.1
    done
}

stop_all() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# start_game BINARY [ARGS...]: the game in a window with the data folder, and its window's id.
start_game() {
    local binary=$1
    shift
    SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" "$@" > "$work/game.out" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no game window"; cat "$work/game.out"; exit 1; }
}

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

# screen_point X Y: window coordinates of a point of the 1080x1920 screen, scaled to fit and centred.
screen_point() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}

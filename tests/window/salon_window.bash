# Shared by the salon window tests: a virtual X server, the game in a window on a prepared data
# folder, the real mouse, and the log to wait on. Source it, then `begin "$@"` (TOVISNA_BINARY WORK_DIR).

begin() {
    GAME=$1
    WORK=$2
    rm -rf "$WORK"
    mkdir -p "$WORK"
    trap cleanup EXIT
}

# Xvfb picks a free display itself and writes its number to fd 3.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$WORK/display" > "$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry > /dev/null 2>&1 && break
        sleep 0.1
    done
}

cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

# Settings stored before the window opens, through a headless play script on the same data folder.
prepare_settings() {
    { for pair in "$@"; do echo "setting ${pair%=*} ${pair#*=}"; done; echo start; echo "frames 1"; } > "$WORK/prepare.play"
    "$GAME" --headless --data-dir "$WORK/data" --fresh --script "$WORK/prepare.play" > "$WORK/prepare.out" 2>&1 ||
        { echo "FAIL: could not prepare the settings"; cat "$WORK/prepare.out"; exit 1; }
}

start_game() {
    SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$WORK/data" > "$WORK/game.out" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Tovisna$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no game window"; cat "$WORK/game.out"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

LOG() { echo "$WORK/data/tovisna.log"; }

# Waits until the log holds TEXT at least COUNT times (1 by default).
wait_for_log() {
    local text=$1 count=${2:-1}
    for _ in $(seq 300); do
        if [ -f "$(LOG)" ] && [ "$(grep -cF -- "$text" "$(LOG)")" -ge "$count" ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: the log never showed: $text"
    tail -n 20 "$(LOG)" 2>/dev/null || true
    exit 1
}

# Window pixels of a point of the 1080x1920 screen (scaled to fit the window, centred between bars).
at() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = (w / 1080 < h / 1920) ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}

pointer() { xdotool mousemove --window "$window" $(at "$1" "$2"); }
click_at() { pointer "$1" "$2"; xdotool click 1; }

# A slow drag between two screen points, in STEPS moves.
drag_slowly() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=$5
    pointer "$x0" "$y0"
    xdotool mousedown 1
    for i in $(seq 1 "$steps"); do
        pointer $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
        sleep 0.02
    done
    sleep 0.3
    xdotool mouseup 1
}

# The game's own window as a PNG.
grab_window() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    python3 "$(dirname "${BASH_SOURCE[0]}")/grab_screen.py" "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# From the main menu to a salon scene through the level map, scrolled to its top end.
enter_from_map() {
    wait_for_log "Loading scene 1 (MainMenu)"
    sleep 3.5
    click_at 540 1700
    wait_for_log "Loading scene 2 (Selection)"
    sleep 3.5
    # The map starts at its lower end; two long drags down bring its upper end into view.
    drag_slowly 540 250 540 1750 25
    drag_slowly 540 250 540 1750 25
    sleep 1.5
    click_at "$1" "$2"
}

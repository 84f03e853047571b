#!/usr/bin/env bash
# The window at other sizes and in and out of fullscreen, on a virtual X server: the world (the menu's
# girl) and the UI (the play button) keep their places in the letterboxed design rectangle, nothing is
# drawn in the bars, and the game draws at the size the window really has. Without a window manager
# (fullscreen is then the game's own doing) and, when openbox is installed, with one.
# Usage: resize_and_fullscreen.sh TOVISNA_BINARY WORK_DIR [SCREENS_DIR]
# With SCREENS_DIR the pictures of the pass without a window manager are also copied there.
set -euo pipefail
game=$1
top=$2
screens=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.bash"

# Takes picture N (F12) once the window has settled and checks that the game drew for the size the
# window really has.
capture() {
    local n=$1 name=$2
    sleep 1
    xdotool key --window "$window" F12
    wait_for_log "window-$n.png"
    local drawn
    drawn=$(grep -F "window-$n.png" "$log" | tail -n 1 | awk '{print $NF}')
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$drawn" != "${WIDTH}x${HEIGHT}" ]; then
        echo "FAIL: $name: the game drew ${drawn} in a ${WIDTH}x${HEIGHT} window"
        exit 1
    fi
    cp "$work/data/captures/window-$n.png" "$work/$name.png"
    shots+=("$work/$name.png")
    echo "$name: ${WIDTH}x${HEIGHT}"
}

# One pass in its own session (a subshell, so the session ends with it): PASS_NAME [WINDOW_MANAGER].
run_pass() (
    work="$top/$1"
    rm -rf "$work"
    mkdir -p "$work"
    # A tall screen like a phone's, as the game was tried on.
    start_session 1080x1920x24 "${2:-}"
    # The menu's buttons are up once the splash (3 s) and the menu's loading overlay (2.7 s) are over.
    wait_for_log "Loading scene 1 (MainMenu)"
    sleep 3.5
    shots=()
    capture 1 window-start
    n=1
    for size in 1000x700 1000x1000 600x1000; do
        n=$((n + 1))
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        capture "$n" "window-$size"
    done
    for name in window-fullscreen window-fullscreen-left; do
        n=$((n + 1))
        xdotool key --window "$window" F11
        capture "$n" "$name"
    done
    if [ -n "${2:-}" ]; then
        wait_for_log "Fullscreen: asked of the window manager"
    else
        wait_for_log "Fullscreen: covering the display (no window manager)"
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "${WIDTH}x${HEIGHT}" = "600x1000" ] || { echo "FAIL: leaving fullscreen gave ${WIDTH}x${HEIGHT}, not 600x1000"; exit 1; }
    python3 "$here/letterbox_probe.py" "${shots[@]}"
    if [ -n "$screens" ] && [ -z "${2:-}" ]; then
        mkdir -p "$screens"
        cp "${shots[@]}" "$screens/"
    fi
)

echo "without a window manager:"
run_pass bare
if command -v openbox > /dev/null; then
    echo "with a window manager (openbox):"
    run_pass managed openbox
else
    echo "SKIP with a window manager: openbox is not installed"
fi
echo "PASS: the girl and the play button keep their places at every size and through fullscreen"

#!/usr/bin/env bash
# The window at other sizes and in and out of fullscreen, on a virtual X server: the world (the menu's
# girl) and the UI (the play button) keep their places in the letterboxed design rectangle, nothing is
# drawn in the bars, and the game draws at the size the window really has. Without a window manager
# (fullscreen is then the game's own doing) and, when openbox is installed, with one. The game's
# clock is held (--test-hold-time) while the girl stands between two dances, so every picture shows
# the same moment and only the window's size differs.
# Usage: resize_and_fullscreen.sh TOVISNA_BINARY WORK_DIR [SCREENS_DIR]
# With SCREENS_DIR the pictures of the pass without a window manager are also copied there.
set -euo pipefail
top=$2
screens=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/window.sh"
game=$1

# window_size_is SIZE: waits (up to 60 s) until the window has the size WIDTHxHEIGHT. The window's
# own resizes (F11) and those asked of a window manager take effect some time after the request.
window_size_is() {
    for _ in $(seq 600); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "${WIDTH}x${HEIGHT}" = "$1" ] && return 0
        sleep 0.1
    done
    echo "FAIL: the window stayed ${WIDTH}x${HEIGHT}, not $1"
    exit 1
}

# capture NAME SIZE: once the window has the size, takes pictures (F12) until the game draws for that
# size (it does so from the frame after it has seen the resize); keeps the first that does.
capture() {
    local name=$1 size=$2 drawn="" picture=""
    window_size_is "$size"
    for _ in $(seq 30); do
        taken=$((taken + 1))
        xdotool key --window "$window" F12
        # The log line is "<data>/captures/window-N.png WIDTHxHEIGHT".
        wait_for_log "/window-$taken.png "
        drawn=$(grep -F "/window-$taken.png " "$log" | tail -n 1 | awk '{print $NF}')
        picture="$data/captures/window-$taken.png"
        [ "$drawn" = "$size" ] && break
        sleep 0.3
    done
    if [ "$drawn" != "$size" ]; then
        echo "FAIL: $name: the game drew ${drawn} in a ${size} window"
        exit 1
    fi
    cp "$picture" "$work/$name.png"
    shots+=("$work/$name.png")
    echo "$name: $size"
}

# One pass in its own session (a subshell, so the session ends with it): PASS_NAME [WINDOW_MANAGER].
run_pass() (
    window_test "$game" "$top/$1"
    # A tall screen like a phone's, as the game was tried on.
    start_xvfb 1080x1920x24
    [ -z "${2:-}" ] || start_window_manager "$2"
    # The menu opens after the 3 s splash; its overlay lifts 2.7 s later and she dances at once, then
    # again 7 to 9 s later: at 8.5 s of game time she stands between the two.
    start_game --data-dir "$data" --fresh --test-hold-time 8.5
    wait_for_log "Game time held at" 1 60
    wait_scene MainMenu
    state_of "abs(scale('Girl/Pose')[0] - 1) < 0.01 and abs(find('Girl/Pose')['rotation']) < 0.01" > /dev/null ||
        { echo "FAIL: the clock was held while she danced (her pose: $(state_of "scale('Girl/Pose')"))"; exit 1; }
    shots=()
    taken=0
    eval "$(xdotool getwindowgeometry --shell "$window")"
    capture window-start "${WIDTH}x${HEIGHT}"
    for size in 1000x700 1000x1000 600x1000; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        capture "window-$size" "$size"
    done
    screen=$(xdotool getdisplaygeometry | tr ' ' x)
    xdotool key --window "$window" F11
    capture window-fullscreen "$screen"
    xdotool key --window "$window" F11
    capture window-fullscreen-left 600x1000
    if [ -n "${2:-}" ]; then
        wait_for_log "Fullscreen: asked of the window manager"
    else
        wait_for_log "Fullscreen: covering the display (no window manager)"
    fi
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

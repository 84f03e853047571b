#!/usr/bin/env bash
# Records a session played with the real mouse and keyboard in the window (--record), replays the
# recording headless, and checks that the replay reaches the same scene and settings.
# Usage: record_replay.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"

start_xvfb
start_game --data-dir "$data" --fresh --record "$work/session.play"

wait_for_log "Loading scene 1 (MainMenu)" 1 60
wait_scene MainMenu
focus_window
tap Canvas/SoundButton                          # the sound switch: mutes
wait_state "setting('MuteGame') == 1"
xdotool key --window "$window" Escape           # the rate-us panel
wait_for_log "Rate wala panel"
xdotool key --window "$window" Escape
wait_for_log " panel close"
wait_state "not active('Panels/RateUsPanel')"
drag_from_to 300 900 800 1000                   # a drag over the menu
tap Canvas/PlayButton                           # play
wait_for_log "Loading scene 2 (Selection)"
wait_scene Selection
kill -TERM "$game_pid"                          # the window closes as on the close button
wait "$game_pid" || true
game_pid=""

# What the window run ended with: its scene and its stored settings.
scene=$(grep -o "Loading scene [0-9]*" "$log" | tail -n 1 | grep -o "[0-9]*$")
{
    cat "$work/session.play"
    echo "expect scene $scene"
    python3 - "$work/data/settings.db" <<'PY'
import sqlite3, sys
for key, value in sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings ORDER BY key"):
    print("expect setting %s %d" % (key, value))
PY
} > "$work/replay.play"
grep -q "^tap Canvas/SoundButton" "$work/session.play" || { echo "FAIL: the tap on the sound switch was not recorded by path"; cat "$work/session.play"; exit 1; }
grep -q "^touch move" "$work/session.play" || { echo "FAIL: the drag was not recorded"; exit 1; }
grep -q "^back" "$work/session.play" || { echo "FAIL: the back key was not recorded"; exit 1; }
if ! "$game" --headless --fresh --data-dir "$work/replay-data" --script "$work/replay.play" --output-dir "$work" \
    > "$work/replay.out" 2>&1; then
    echo "FAIL: the replay did not end where the window run did"
    cat "$work/replay.out"
    cat "$work/replay.play"
    exit 1
fi
echo "PASS: the recorded session replays headless to scene $scene with the same settings"

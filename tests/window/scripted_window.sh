#!/usr/bin/env bash
# A play script in the real window (--window --script): it opens the window, keeps the script's exit
# codes, and its frames follow the real clock (the frame log's game time keeps to the wall clock, while
# the same script headless runs in fixed 1/60 s frames as fast as it can).
# Usage: scripted_window.sh TOVISNA_BINARY WORK_DIR
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
window_test "$@"
start_xvfb

cat > "$work/menu.play" << 'PLAY'
start
mark the first frame
wait 4
expect scene 1
screenshot menu.png
PLAY
started=$(date +%s%N)
start_game --window --fresh --data-dir "$data" --script "$work/menu.play" --output-dir "$work" \
    --frame-log "$work/window.csv"
rc=0
wait "$game_pid" || rc=$?
game_pid=""
wall_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$rc" -eq 0 ] || { echo "FAIL: the script in the window exited $rc"; cat "$work/game.out"; exit 1; }
[ -s "$work/menu.png" ] || { echo "FAIL: no screenshot from the window"; exit 1; }

# Game time and frames against the wall clock. Frames start at 60 Hz at most; a frame's game time is
# the real time since the one before (at most 0.1 s), so 4 s of game time take at least about 4 s.
read -r frames game_s wall_log_ms < <(awk -F, 'NR > 1 { n++; g = $5 + $6 / 1000; a = $4 }
    END { printf "%d %.3f %.1f\n", n, g, a }' "$work/window.csv")
awk -v g="$game_s" -v w="$wall_ms" -v l="$wall_log_ms" -v n="$frames" 'BEGIN {
    if (g < 3.95) { print "FAIL: the window run played " g " s of game time, not 4"; exit 1 }
    if (w < 3900) { print "FAIL: 4 s of game time took " w " ms of wall time: not paced by the clock"; exit 1 }
    if (g > l / 1000 + 0.2) { print "FAIL: game time " g " s ran ahead of the frames'\'' wall clock " l " ms"; exit 1 }
    if (n > l / 1000 * 60 + 3) { print "FAIL: " n " frames in " l " ms: faster than 60 Hz"; exit 1 }
}' || exit 1

# The same script headless: one line per frame, each 1/60 s of game time, 240 for `wait 4`.
"$game" --headless --fresh --data-dir "$work/headless-data" --script "$work/menu.play" --output-dir "$work" \
    --frame-log "$work/headless.csv" > "$work/headless.out" 2>&1 || { echo "FAIL: headless run"; cat "$work/headless.out"; exit 1; }
awk -F, 'NR == 1 && $0 != "frame,scene,ms,at_ms,game_s,dt_ms,covered,rss_mb,mark" { print "FAIL: header " $0; exit 1 }
    NR > 1 && ($1 != NR - 1 || $6 != "16.667" || $7 != 0 || $8 <= 0 || $9 != (NR == 2 ? "the first frame" : "")) {
        print "FAIL: headless line " $0; exit 1 }
    NR > 1 { seen[$2] = 1 }
    END { if (NR - 1 != 240 || !(0 in seen) || !(1 in seen)) { print "FAIL: " NR - 1 " headless frames"; exit 1 } }' \
    "$work/headless.csv" || exit 1

# Exit codes as headless: an expectation that fails is 1, a script that is wrong is 2.
printf 'start\nwait 0.5\nexpect scene 3\n' > "$work/fails.play"
printf 'start\nwait half\n' > "$work/wrong.play"
for case in "fails 1" "wrong 2"; do
    set -- $case
    rc=0
    SDL_AUDIODRIVER=dummy "$game" --window --fresh --data-dir "$work/data-$1" --script "$work/$1.play" \
        --output-dir "$work" > "$work/$1.out" 2>&1 || rc=$?
    [ "$rc" -eq "$2" ] || { echo "FAIL: $1.play in the window exited $rc, not $2"; cat "$work/$1.out"; exit 1; }
done
echo "PASS: a play script runs in the window, paced by the clock ($frames frames, ${game_s} s of game time in ${wall_ms} ms), with the headless exit codes"

#!/usr/bin/env bash
# The window tour (bench/window_tour.play) under Xvfb on two cores (taskset -c 0,1), with the frame log:
# first headless for the designed timeline, then in the window with a warm raster cache, with an empty
# one, and with an empty one while two busy loops share the two cores. Prints table rows per scene
# (median, p99, worst frame of its settled play), the worst frame of each switch, the wall time from a
# tap on a level button to the scene taking touches against the designed timeline, and the worst frame
# after the first second. Usage: bench/window_tour.sh TOVISNA_BINARY WORK_DIR [RUNS: warm,cold,busy]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
work=$2
runs=${3:-warm,cold,busy}
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy
xvfb=""
busy=()
stop() {
    local pid
    for pid in "${busy[@]}"; do kill "$pid" 2> /dev/null || true; done
    [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
}
trap stop EXIT

pinned() { taskset -c 0,1 "$@"; }
tour() { # LABEL CACHE_DIR [--window]
    local label=$1 cache=$2
    shift 2
    TOVISNA_CACHE_DIR="$cache" pinned "$game" "$@" --fresh --data-dir "$work/data-$label" \
        --script "$here/window_tour.play" --output-dir "$work" --frame-log "$work/$label.csv" \
        > "$work/$label.out" 2>&1 || { echo "| (the $label tour failed: see $work/$label.out)"; return 1; }
}

rm -rf "$work/cache"
tour designed "$work/cache"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

logs=()
for run in ${runs//,/ }; do
    case $run in
    warm) tour warm "$work/cache" --window ;;
    cold) rm -rf "$work/cache-cold"; tour cold "$work/cache-cold" --window ;;
    busy)
        rm -rf "$work/cache-busy"
        for _ in 1 2; do
            taskset -c 0,1 sh -c 'while :; do :; done' &
            busy+=($!)
        done
        tour busy "$work/cache-busy" --window
        for pid in "${busy[@]}"; do kill "$pid" 2> /dev/null || true; done
        busy=()
        ;;
    esac
    logs+=("$run=$work/$run.csv")
done
python3 "$here/window_tour.py" "$work/designed.csv" "${logs[@]}"

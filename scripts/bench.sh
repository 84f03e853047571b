#!/usr/bin/env bash
# Builds Release and prints one table of the game's speed and memory figures, each against its floor
# (bare SDL or bare SQLite doing the same work, measured side by side in the same run) and its target.
# Not part of CI: the figures are wall-clock times of this machine.
# Usage: scripts/bench.sh [--no-tour] [BUILD_DIR]
#   --no-tour  leaves out the window tour and the effects (the slow parts): frames, start-up, memory,
#              the photo and the binary only.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tour=1
if [ "${1:-}" = "--no-tour" ]; then
    tour=0
    shift
fi
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVISNA_BUILD_TESTS=ON > /dev/null
cmake --build "$build" -j2 --target tovisna render_bench photo_bench > /dev/null
game="$root/$build/tovisna"
bench="$root/$build/bench/render_bench"

work=$(mktemp -d "${TMPDIR:-/tmp}/tovisna-bench.XXXXXX")
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

row() { # figure ours floor unit target
    awk -v f="$1" -v o="$2" -v b="$3" -v u="$4" -v t="$5" 'BEGIN {
        r = (b > 0) ? sprintf("%.2fx", o / b) : "-"
        fl = (b > 0) ? sprintf("%.3f %s", b, u) : "-"
        printf "| %-46s | %14s | %14s | %7s | %-22s |\n", f, sprintf("%.3f %s", o, u), fl, r, t }'
}

# The median wall time in ms of five runs of a command (a fresh data folder each time).
median_ms() {
    local times=()
    for _ in 1 2 3 4 5; do
        rm -rf "$work/data"
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.3f", a[3] / 1000 }'
}

# Peak resident memory in MB of a command.
peak_mb() {
    rm -rf "$work/data"
    /usr/bin/time -f "%M" -o "$work/rss" "$@" > /dev/null 2>&1 || true
    awk '{ printf "%.1f", $1 / 1024 }' "$work/rss"
}

# The scripted headless run: splash, menu, level map, a salon scene, back to the map.
cat > "$work/tour.play" << 'EOF'
setting LevelUnlocks 1
start
wait 3.1
invoke MainMenu LoadScene 2
wait 2.1
tap Canvas/ScrollView/MapContent/Makeup
wait 5.2
expect scene 4
wait 3
invoke GameManager LoadScene 2 0.5
wait 2
expect scene 2
EOF
tour_frames=$((60 * 16))

echo "Tovisna benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores visible, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| figure                                         |           ours |          floor |   ratio | target                 |"
echo "|------------------------------------------------|----------------|----------------|---------|------------------------|"
"$bench"

# Start to the first splash frame and exit: cold (empty raster cache) and warm (second start).
headless_start() { TOVISNA_CACHE_DIR="$work/cache-$1" "$game" --headless --fresh --data-dir "$work/data" --seconds 0.01; }
cold_runs=()
for i in 1 2 3 4 5; do
    rm -rf "$work/cache-cold" "$work/data"
    start=$(date +%s%N)
    headless_start cold > /dev/null 2>&1
    end=$(date +%s%N)
    cold_runs+=($(((end - start) / 1000)))
done
cold=$(printf '%s\n' "${cold_runs[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.3f", a[3] / 1000 }')
headless_start warm > /dev/null 2>&1 || true
warm=$(median_ms headless_start warm)
bare=$(median_ms "$bench" --bare-start)
row "start to first splash frame, headless, cold" "$cold" "$bare" ms "-"
row "start to first splash frame, headless, warm" "$warm" "$bare" ms "<= 1.3x bare SDL"
whole_run() { TOVISNA_CACHE_DIR="$work/cache-warm" "$game" --headless --fresh --data-dir "$work/data" --seconds 0.1; }
whole=$(median_ms whole_run)
bare_six=$(median_ms "$bench" --bare-frames 6)
row "whole --headless --seconds 0.1 run, warm" "$whole" "$bare_six" ms "<= 3x bare SDL (6 frames)"

tour_rss=$(TOVISNA_CACHE_DIR="$work/cache-warm" peak_mb "$game" --headless --fresh --data-dir "$work/data" \
    --script "$work/tour.play" --output-dir "$work")
bare_rss=$(peak_mb "$bench" --bare-loop "$((tour_frames / 60))")
row "peak memory, headless scripted run (warm cache)" "$tour_rss" "$bare_rss" MB "<= 64 MB"

if command -v Xvfb > /dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
    window_start() { TOVISNA_CACHE_DIR="$work/cache-window" "$game" --fresh --data-dir "$work/data" --seconds 0.01; }
    rm -rf "$work/cache-window"
    wcold=$(median_ms window_start)
    window_start > /dev/null 2>&1 || true
    wwarm=$(median_ms window_start)
    wbare=$(median_ms "$bench" --bare-start --window)
    row "start to first splash frame, window, warm" "$wwarm" "$wbare" ms "<= 1.3x bare SDL"
    row "  (window, first start: cold cache)" "$wcold" "$wbare" ms "-"
    # Splash and main menu, 8 s of play, in the window.
    wrss=$(TOVISNA_CACHE_DIR="$work/cache-window" peak_mb "$game" --fresh --data-dir "$work/data" --seconds 8)
    wbare_rss=$(peak_mb "$bench" --bare-loop 8 --window)
    row "peak memory, window (splash and menu, 8 s)" "$wrss" "$wbare_rss" MB "<= 120 MB"
    # The tour in the window on two cores: warm cache, empty cache, empty cache on two busy cores.
    kill "$xvfb" 2> /dev/null || true
    xvfb=""
    if [ "$tour" = 1 ]; then
        "$root/bench/window_tour.sh" "$game" "$work/tour"
    fi
else
    echo "| (no Xvfb: window figures skipped)"
fi

# The photo's capture frame against a normal frame of the photo shoot.
"$root/$build/bench/photo_bench" 2> /dev/null | sed 's/^/| photo: /' || echo "| (photo_bench failed)"

binary=$(stat -c %s "$game")
assets=$(du -sb assets | cut -f1)
row "binary plus assets" "$(awk -v b="$binary" -v a="$assets" 'BEGIN { printf "%.2f", (b + a) / 1048576 }')" 0 MB "-"
row "  (binary alone)" "$(awk -v b="$binary" 'BEGIN { printf "%.2f", b / 1048576 }')" 0 MB "-"
if [ "$tour" = 1 ]; then
    # Effects at each scene's celebration: every frame waiting for its art, then drawn the window's way.
    echo; cmake --build "$build" -j2 --target effects_bench > /dev/null && "$root/$build/bench/effects_bench"
    echo; "$root/$build/bench/effects_bench" --window-way
fi

#!/usr/bin/env bash
# Soak run: a seeded random player plays each salon scene for a while in an AddressSanitizer +
# UndefinedBehaviorSanitizer build, printing memory each simulated minute. Not part of CI.
# Usage: scripts/soak.sh [SECONDS_PER_SCENE (default 600)] [SCENE...(default 3 to 10)]
# The player is brought back into its scene once it has been away for three seconds.
#   SOAK_JOBS=N  scenes played at the same time (default 1); each is its own process.
# Per scene it prints the resident memory at the first and the last minute and the highest, and any
# sanitizer report; the whole output of scene N is in build-asan/soak/sceneN.out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds=${1:-600}
shift || true
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(3 4 5 6 7 8 9 10)
jobs=${SOAK_JOBS:-1}
build=${BUILD_DIR:-build-asan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTOVISNA_SANITIZE=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target tovisna
work="$build/soak"
mkdir -p "$work"

play_scene() {
    local scene=$1 script="$work/scene$1.play" out="$work/scene$1.out"
    # The random player's buttons and back presses take it to other scenes: it is brought back into
    # its scene by the game's own scene switch once it has been away for three seconds.
    cat > "$script" <<PLAY
# Every scene open, the consent given; straight into scene $scene, then the random player.
setting LevelUnlocks 9
setting privacy 1
seed $scene
start
wait 6
invoke GameManager SceneLoadBind $scene
wait 7
monkey $seconds $scene return GameManager SceneLoadBind $scene
PLAY
    local started=$SECONDS code=0
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/tovisna" --headless --fresh --data-dir "$work/data$scene" --script "$script" \
        --output-dir "$work" > "$out" 2>&1 || code=$?
    echo "exit $code after $((SECONDS - started)) s" >> "$out"
}

running=0
for scene in "${scenes[@]}"; do
    echo "== scene $scene, $seconds s of play"
    play_scene "$scene" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
for scene in "${scenes[@]}"; do
    out="$work/scene$scene.out"
    ending=$(tail -1 "$out")
    # "monkey: minute M, scene S, T taps, D drags, B backs, R returns, home H%, rss R MB", each line
    # of one minute
    summary=$(awk '/^monkey: minute/ {
            rss = $(NF - 1); if (first == "") first = rss; if (rss + 0 > peak + 0) peak = rss
            last = rss; minutes += 1; taps += $6; drags += $8; backs += $10; returns += $12
            home = $15; sub("%,", "", home); at += home }
        END { if (first == "") print "no minute reached";
              else printf "%d minutes (%d%% in the scene), %d taps, %d drags, %d backs, %d returns; rss %s MB at minute 1, %s MB at the end, peak %s MB",
                  minutes, at / minutes, taps, drags, backs, returns, first, last, peak }' "$out")
    echo "scene $scene: $summary; $ending"
    if grep -qE "ERROR: AddressSanitizer|runtime error:|LeakSanitizer" "$out"; then
        grep -E "ERROR: AddressSanitizer|runtime error:|LeakSanitizer" "$out" | head -5
        status=1
    fi
    [[ "$ending" == "exit 0 "* ]] || status=1
done
exit $status

#!/usr/bin/env bash
# Soak run: a seeded random player plays each salon scene for a while in an AddressSanitizer +
# UndefinedBehaviorSanitizer build, printing memory each simulated minute. Not part of CI.
# Usage: scripts/soak.sh [SECONDS_PER_SCENE (default 600)] [SCENE...(default 3 to 10)]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds=${1:-600}
shift || true
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(3 4 5 6 7 8 9 10)
build=${BUILD_DIR:-build-asan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTOVISNA_SANITIZE=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target tovisna
work="$build/soak"
mkdir -p "$work"
status=0
for scene in "${scenes[@]}"; do
    script="$work/scene$scene.play"
    cat > "$script" <<PLAY
# Every scene open, the consent given; straight into scene $scene, then the random player.
setting LevelUnlocks 9
setting privacy 1
seed $scene
start
wait 6
invoke GameManager SceneLoadBind $scene
wait 7
monkey $seconds $scene
PLAY
    echo "== scene $scene, $seconds s of play"
    if ! ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/tovisna" --headless --fresh --data-dir "$work/data$scene" --script "$script" \
        --output-dir "$work" > "$work/scene$scene.out" 2>&1; then
        status=1
        echo "FAILED: see $work/scene$scene.out"
    fi
    grep -E "^monkey:" "$work/scene$scene.out" | sed -n '1p;$p'
    grep -E "ERROR: AddressSanitizer|runtime error:|LeakSanitizer" "$work/scene$scene.out" | head -5 || true
done
exit $status

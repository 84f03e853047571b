#!/usr/bin/env bash
# Pictures of every effect at its peak, taken in a real window under Xvfb: each play script in
# tools/window/effect_pictures/ runs with `--window --script` and writes its effect-*.png into OUT_DIR
# (docs/screens holds the ones kept). Scripts run one after the other, each on its own display.
#
#   tools/window/effect_pictures.sh TOVISNA_BINARY OUT_DIR [SCRIPT_NAME...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for script in "$root"/tools/window/effect_pictures/*.play; do
        names+=("$(basename "$script" .play)")
    done
fi
failed=0
for name in "${names[@]}"; do
    work=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
    DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy timeout 300 "$game" --window --fresh \
        --data-dir "$work/data" --script "$root/tools/window/effect_pictures/$name.play" --output-dir "$out" \
        > "$work/game.out" 2>&1
    rc=$?
    kill "$xvfb"
    wait "$xvfb" 2> /dev/null
    if [ $rc -ne 0 ]; then
        echo "$name: exit $rc"
        tail -5 "$work/game.out"
        failed=1
    else
        echo "$name: done"
    fi
    rm -rf "$work"
done
exit $failed

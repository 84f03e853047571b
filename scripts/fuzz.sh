#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and fuzzes each in turn on several cores, from
# its seed corpus in tests/fuzz/corpus/<name>. Not part of CI.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET (default 60)] [TARGET...]
#   targets: script_fuzz (play-script reader), config_fuzz (configuration file), settings_fuzz (settings
#   store read at start-up), promo_fuzz (promo descriptor reader); all four when none is named.
#   FUZZ_WORKERS=N  processes per target (libFuzzer's fork mode); default the cores, at most 6.
# A target's inputs that crash, time out or run out of memory go to build-fuzz/findings/<target>/ and the
# run goes on; copy each into tests/fuzz/corpus/<name>/ once it is mended, so it stays a regression case.
# The grown corpus stays in build-fuzz/corpus/<name>/ for the next run. Exits 1 when a target found any.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if ! command -v clang++ > /dev/null; then
    apt_get=(apt-get); [ "$(id -u)" -eq 0 ] || apt_get=(sudo apt-get)
    "${apt_get[@]}" install -y -q --no-install-recommends clang libclang-rt-dev || true
fi
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script_fuzz config_fuzz settings_fuzz promo_fuzz)
cores=$(nproc)
workers=${FUZZ_WORKERS:-$((cores < 6 ? cores : 6))}
build=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVISNA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" -j"$cores" --target "${targets[@]}"
# The configuration and settings targets write a file per input: on a RAM disk that is several times
# faster than on a real one (the settings store syncs its file).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
status=0
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    corpus="$build/corpus/$name"
    findings="$build/findings/$target"
    log="$build/$target.log"
    mkdir -p "$corpus" "$findings"
    cp -n tests/fuzz/corpus/"$name"/* "$corpus"/ 2> /dev/null || true
    before=$(find "$findings" -type f | wc -l)
    echo "== $target: ${seconds}s on $workers worker(s)"
    # Each regression input first, on its own: a finding that is back shows at once.
    "$build/$target" -runs=1 tests/fuzz/corpus/"$name"/* > "$build/$target.seeds.log" 2>&1 || {
        echo "a seed of tests/fuzz/corpus/$name fails: see $build/$target.seeds.log"
        status=1
    }
    "$build/$target" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" "$corpus" > "$log" 2>&1 || true
    # Fork mode's status lines begin "#<executions so far>: cov: ...".
    last=$(grep -E "^#[0-9]+: cov:" "$log" | tail -1 || true)
    executions=${last%%:*}
    found=$(($(find "$findings" -type f | wc -l) - before))
    echo "$target: ${executions#\#} executions, $found new finding(s) in $findings (log: $log)"
    [ -z "$last" ] || echo "  ${last#*: }"
    grep -E "^(SUMMARY|==[0-9]+==ERROR)" "$log" | sort | uniq -c | head -5 || true
    [ "$found" -eq 0 ] || status=1
done
exit $status

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a set time on its seed
# corpus. Not part of CI. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#   targets: script_fuzz (play-script reader), config_fuzz (configuration file), settings_fuzz
#   (settings store read at start-up). Findings go to build-fuzz/findings/<target>/.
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
[ ${#targets[@]} -gt 0 ] || targets=(script_fuzz config_fuzz settings_fuzz)
build=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVISNA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
    corpus="$build/corpus/${target%_fuzz}"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    cp -n tests/fuzz/corpus/"${target%_fuzz}"/* "$corpus"/ 2> /dev/null || true
    echo "== $target for ${seconds}s"
    "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" 2>&1 |
        grep -E "^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY" || true
    echo "findings: $(find "$findings" -type f | wc -l) file(s) in $findings"
done

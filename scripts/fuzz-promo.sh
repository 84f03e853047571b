#!/usr/bin/env bash
# Fuzzes the promo descriptor reader with libFuzzer (clang, AddressSanitizer and UBSan) for a fixed
# time, starting from tests/fuzz/promo_corpus. Not part of CI.
#
#   scripts/fuzz-promo.sh [SECONDS]      # default 60
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
out="${FUZZ_DIR:-$root/build/fuzz-promo}"
mkdir -p "$out/corpus"
cp -n "$root"/tests/fuzz/promo_corpus/* "$out/corpus/" 2>/dev/null || true

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer \
    -I"$root/src" "$root/tests/fuzz/promo_descriptor_fuzz.cpp" "$root/src/game/promo/promo_descriptor.cpp" \
    "$root/src/engine/core/log.cpp" -o "$out/promo_descriptor_fuzz"

cd "$out"
./promo_descriptor_fuzz -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 corpus

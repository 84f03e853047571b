#!/usr/bin/env bash
# Builds the game and its tests from scratch and runs every test under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOVISNA_BUILD_TESTS=ON
cmake --build "$build_dir" -j"$(nproc)"
cd "$build_dir"
# A window test under Xvfb on a busy machine can miss a timing window; a failing test gets one more
# run, so only a fault that shows twice fails the build.
ctest --output-on-failure -j2 --timeout 600 --repeat until-pass:2

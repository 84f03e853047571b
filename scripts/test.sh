#!/usr/bin/env bash
# Builds the game and its tests and runs every test under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
build_dir=${BUILD_DIR:-build}
launcher=()
if command -v ccache > /dev/null; then
    # Compiles are cached outside the checkout (ccache's own folder, CCACHE_DIR when set); paths are
    # hashed relative to the checkout, so a fresh clone elsewhere reuses what another one compiled.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOVISNA_BUILD_TESTS=ON "${launcher[@]}"
cores=$(nproc)
cmake --build "$build_dir" -j"$cores"
cd "$build_dir"
# The window tests spend most of their time waiting for the game's clock, so two more tests than
# cores run at once; the longest start first (their COST).
ctest --output-on-failure -j$((cores + 2)) --timeout 600

# --- The browser form (scripts/web.sh): built with its libraries from Debian's sources (cached
# outside the checkout, in ${TOVISNA_WEB_CACHE:-~/.cache/tovisna-web}) and its play scripts run in
# headless Chromium. A failure here fails the run.
cd "$root"
BUILD_DIR="$root/build-web" bash scripts/web.sh ci

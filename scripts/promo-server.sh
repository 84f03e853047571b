#!/usr/bin/env bash
# Serves the sample promo descriptors and icons (assets/promo-sample) on 127.0.0.1 and runs the game
# against them, so the menu's promo cards and the "More games" page fill from the server.
#
#   scripts/promo-server.sh [GAME ARGS...]      # e.g. --headless --script FILE, --data-dir DIR
#
# PORT (default 8080, the port of the default descriptor addresses) picks the server's port; with
# another port the script hands the game a configuration with the matching addresses. The game runs
# with the promo log switch on and, unless --data-dir is given, a fresh data folder of its own.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
port="${PORT:-8080}"
game="${TOVISNA:-$root/build/tovisna}"
work="$(mktemp -d)"

# The descriptors name their icons by address, so the served copy carries the chosen port.
cp -r "$root/assets/promo-sample" "$work/site"
base="http://127.0.0.1:$port/promo"
for file in "$work"/site/promo/*.json; do
    sed -i "s#http://127.0.0.1:8080/promo#$base#g" "$file"
done
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

for _ in $(seq 50); do
    if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null; then
        break
    fi
    sleep 0.1
done

cat >"$work/config.json" <<JSON
{"crossPromoUrl": "$base/cross_promo.json", "nativeAdsUrl": "$base/native_ads.json",
 "moreAppsUrl": "$base/more_apps.json", "promoLogOn": true}
JSON

args=("$@")
if [[ " ${args[*]-} " != *" --data-dir "* ]]; then
    args+=(--data-dir "$work/data")
fi
"$game" --config "$work/config.json" "${args[@]}"

#!/usr/bin/env bash
# Fuzzes the promo descriptor reader alone: scripts/fuzz.sh's promo_fuzz target (clang, ASan + UBSan,
# several cores), from tests/fuzz/corpus/promo. Not part of CI.
#
#   scripts/fuzz-promo.sh [SECONDS]      # default 60
set -euo pipefail
exec bash "$(dirname "$0")/fuzz.sh" "${1:-60}" promo_fuzz

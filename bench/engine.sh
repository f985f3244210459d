#!/usr/bin/env bash
# The engine's speed beside the whole program's: steps of play per second on the game state alone
# (build/release/engine_steps), then the soak's inputs per second, which drive the whole program
# in virtual time (keys, timers, dialogs, painting and its checks), on the release build.
#   bench/engine.sh [seconds per set] [soak inputs, spread over the sets]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1}
inputs=${2:-20000}
cmake --preset release >/dev/null
cmake --build --preset release --target engine_steps core_tests >/dev/null
build/release/engine_steps "$seconds"
BRIXEL_SOAK_INPUTS=$inputs QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  build/release/core_tests --gtest_filter='ShippedSets/Soak.RandomPlay/*' | grep '^soak '

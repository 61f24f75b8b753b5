#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release -DWG_TESTS=OFF -DWG_BENCH=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target wishgems
exec ./build/release/wishgems "$@"

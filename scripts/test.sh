#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test and
# the lint.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"
cd build/ci
ctest --output-on-failure -j"$(nproc)" --timeout 600
# Format check of every source, tidy of the files this branch changed (a bounded set: the
# whole tree takes minutes on two cores; scripts/lint.sh without --quick checks it all).
cd ../..
bash scripts/lint.sh --quick

#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then runs the tests and a short level run of every hero again under the address and
# undefined-behaviour sanitizers, where any report fails; last the lint.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"
(cd build/ci && ctest --output-on-failure -j"$(nproc)" --timeout 600)

# The sanitizer build makes only what this step runs, at -O1 without debug info, and
# reuses the art the ci build generated. It compiles in batches of files (CMake unity
# builds), its test code at -O0 (four times faster, and checked no less), and links
# position-dependent: each of the thousand test processes then starts without three million
# relocations to apply.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)" --target wg_tests wishgems
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
export WG_GENERATED_DIR="$PWD/build/ci/generated"
# A child run that was expected to fail could hide a report behind its exit code: every
# run's whole log is searched too.
sanitized() {
  (cd build/asan && ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@")
  if grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:' build/asan/Testing/Temporary/LastTest.log; then
    echo "sanitizer reports in the test log above" >&2
    exit 1
  fi
}
# The source-tree checks and the package test run no game code: they ran above. Tests that
# open a real window load the system's D-Bus and GL driver libraries, which leak at exit
# from code that is not ours: those run with every check but the leak check.
windowed='^(RenderGpuPixels|FrameStatsDump)\.'
sanitized -E "^(layers|Install)\\.|$windowed"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 sanitized -R "$windowed"
# A minute of play is still warming up (each hero's first specials load their effects), so
# its memory check is loose; the long soaks hold memory to the tight default.
SOAK_NO_BUILD=1 SOAK_MAX_GROWTH_KB=65536 bash scripts/soak.sh 3600 1

# Format check of every source, tidy of the files this branch changed (a bounded set: the
# whole tree takes minutes on two cores; scripts/lint.sh without --quick checks it all).
bash scripts/lint.sh --quick

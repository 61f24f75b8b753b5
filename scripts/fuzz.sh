#!/usr/bin/env bash
# Runs the fuzz target of every loader for SECONDS each (default 60), seeded from the
# shipped files. Crashes land in build/fuzz/crashes/<target>/; copy each into
# tests/fixtures/fuzz/<target>/ once it is fixed, so the test suite keeps it.
#   scripts/fuzz.sh [seconds]   FUZZ_JOBS=N runs N targets at once (default 1); BUILD_JOBS=N;
#                               FUZZ_TARGETS="map atlas" runs only those
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
read -r -a targets <<<"${FUZZ_TARGETS:-map template anim atlas profile input kinds}"
bash scripts/deps.sh clang
# The atlas and animation seeds, and the art the loaders look up, come from the normal build.
if [ ! -f build/ci/generated/art/ui.json ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j"${BUILD_JOBS:-$(nproc)}" --target wg_generated
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${BUILD_JOBS:-$(nproc)}"

seed() {  # target, then the files that seed it
  local dir=build/fuzz/corpus/$1
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed-$(basename "$f" | tr ' ' _)"; done
  return 0
}
shopt -s globstar nullglob
seed map assets/levels/*.tmj tests/fixtures/tiled/levels/*.tmj tests/fixtures/fuzz/map/*
seed template assets/templates/**/*.json assets/scenes/*.json tests/fixtures/assets/**/*.json tests/fixtures/fuzz/template/*
seed anim assets/anim/**/*.json tests/fixtures/fuzz/anim/*
seed atlas build/ci/generated/art/*.json tests/fixtures/fuzz/atlas/*
seed profile fuzz/seeds/profile/* tests/fixtures/fuzz/profile/*
seed input fuzz/seeds/input/* tests/fixtures/fuzz/input/*
seed kinds assets/enemy-kinds.json assets/hero-preloads.json tests/fixtures/enemykind/enemy-kinds.json tests/fixtures/fuzz/kinds/*

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run() {
  local t=$1 dict=fuzz/json.dict
  [ "$t" = input ] && dict=fuzz/input.dict
  mkdir -p "build/fuzz/crashes/$t" build/fuzz/logs
  nice -n 10 "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -dict="$dict" -artifact_prefix="build/fuzz/crashes/$t/" -print_final_stats=1 \
    "build/fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
for t in "${targets[@]}"; do
  found=(build/fuzz/crashes/$t/*)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  printf '%-9s %8s runs  %d finding(s)  log: build/fuzz/logs/%s.log\n' "$t" "$runs" "${#found[@]}" "$t"
  [ "${#found[@]}" -eq 0 ] || failed=1
done
exit "$failed"

#!/usr/bin/env bash
# Long headless runs of every hero under the sanitizer build, with random input from a seed.
# Reports, per hero, crashes, sanitizer reports, peak memory and whether memory kept flat;
# each run's input, log and memory samples stay in build/soak/<hero>/ to replay it.
#   scripts/soak.sh [frames] [seed] [level]     (defaults 30000, 1, 1)
#   SOAK_HEROES="Asc Kairo;Asc Rysen" limits the heroes; SOAK_NO_BUILD=1 skips the build.
#   scripts/soak.sh --bot [levels] [seed]     the bot instead: every level with every hero,
#                                             a table of what it cleared (scripts/bot_soak.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--bot" ]; then
  shift
  exec bash scripts/bot_soak.sh "$@"
fi
frames=${1:-30000}
seed=${2:-1}
level=${3:-1}
out=build/soak
bin=build/asan/wishgems
# Memory may grow this much from the middle of the run to its end (kilobytes).
max_growth_kb=${SOAK_MAX_GROWTH_KB:-16384}

build() {
  [ -n "${SOAK_NO_BUILD:-}" ] && return 0
  bash scripts/deps.sh
  if [ ! -f build/ci/generated/art/ui.json ]; then  # the sanitizer build reuses this art
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j"${BUILD_JOBS:-$(nproc)}" --target wg_generated
  fi
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"${BUILD_JOBS:-$(nproc)}" --target wishgems
}

heroes() {
  if [ -n "${SOAK_HEROES:-}" ]; then tr ';' '\n' <<<"$SOAK_HEROES"; return; fi
  # The level frame's roster lists every hero the levels can spawn.
  grep -o '"characters": *\[[^]]*\]' "assets/scenes/Level Frame.json" | grep -o '"[^"]*"' | tail -n +2 | tr -d '"'
}

# Random presses and releases of every game key, with a lean to the right so the hero
# travels; a tap now and then. The same seed gives the same script.
random_input() {  # frames seed
  awk -v frames="$1" -v seed="$2" 'BEGIN {
    srand(seed); n = split("A D W S Space J K L I U", keys, " ")
    for (f = 0; f < frames; f += 1 + int(rand() * 15)) {
      k = rand() < 0.2 ? "D" : keys[1 + int(rand() * n)]
      print f, (rand() < 0.55 ? "down" : "up"), k
      if (rand() < 0.01) print f, "tap", int(rand() * 1280), int(rand() * 720)
    }
  }'
}

profile() {  # dir hero: the selected hero, owned
  mkdir -p "$1"
  printf '{"version": 1, "values": {"CurrentCharacter": {"string": "%s"}, "Active%s": {"int": 1}}}\n' "$2" "$2" \
    >"$1/profile.json"
}

# Samples the resident memory of pid $1 into file $2 until it exits.
sample_rss() {
  while kill -0 "$1" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null >>"$2" || true
    sleep 0.05
  done
}

# One hero's run; prints its report line and returns non-zero on any fault.
soak_one() {  # hero index
  local hero=$1 i=$2 dir="$out/${1// /_}"
  rm -rf "$dir"
  mkdir -p "$dir"
  random_input "$frames" "$((seed + i))" >"$dir/input.txt"
  profile "$dir/profile" "$hero"
  local start=$SECONDS code=0
  # A small quarantine, so freed memory held back for checks does not read as growth.
  ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=8:malloc_context_size=10${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
    "$bin" --headless --level "$level" --frames "$frames" --seed "$((seed + i))" --profile "$dir/profile" \
    --input "$dir/input.txt" >"$dir/log.txt" 2>&1 &
  local pid=$!
  sample_rss "$pid" "$dir/rss.txt" &
  wait "$pid" || code=$?
  wait
  local reports peak half last growth verdict=ok
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log.txt" || true)
  local n
  n=$(wc -l <"$dir/rss.txt")
  peak=$(sort -n "$dir/rss.txt" | tail -1)
  # From the half-way sample: a short run on a busy machine may still be loading at its
  # first quarter, and that reads as growth.
  half=$(sed -n "$((n / 2 + 1))p" "$dir/rss.txt")
  last=$(tail -1 "$dir/rss.txt")
  growth=$(( ${last:-0} - ${half:-0} ))
  [ "$code" -ne 0 ] && verdict="exit $code"
  [ "$reports" -gt 0 ] && verdict="$reports sanitizer report(s)"
  [ "$growth" -gt "$max_growth_kb" ] && verdict="memory grew ${growth} kB"
  printf '%-16s %-28s %6ss  peak %6s MB  half->end %+6s kB\n' "$hero" "$verdict" "$((SECONDS - start))" \
    "$(( ${peak:-0} / 1024 ))" "$growth"
  [ "$verdict" = ok ]
}

build
echo "soak: $frames frames of Level$level, seed $seed, $bin"
failed=0
i=0
while IFS= read -r hero; do
  soak_one "$hero" "$i" || failed=1
  i=$((i + 1))
done < <(heroes)
[ "$failed" -eq 0 ] && echo "soak: every hero ran clean" || echo "soak: FAILED (logs in $out/)"
exit "$failed"

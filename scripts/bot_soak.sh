#!/usr/bin/env bash
# The bot plays every level with every hero and prints a table: for each level and hero,
# "ok" and the frames it took with the deaths, or "--" and the gems it got.
#   scripts/bot_soak.sh [levels] [seed]     (defaults "1-32", 1), e.g. scripts/bot_soak.sh 5-8
#   SOAK_HEROES="Asc Kairo;Asc Rysen" limits the heroes; WG_BUILD=build/ci uses another build.
# Each hero stands at the level a player who upgrades as they go has reached by then (one
# more every three levels, 10 at most); SOAK_HERO_LEVEL=N pins it.
# Exits 1 when any run did not clear its level.
set -euo pipefail
cd "$(dirname "$0")/.."
range=${1:-1-32}
seed=${2:-1}
frames=${SOAK_FRAMES:-40000}
build="${WG_BUILD:-build/release}"
bin="$build/wishgems"
if [ ! -x "$bin" ]; then
  bash scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target wishgems
fi
first=${range%-*}
last=${range#*-}
out=build/bot-soak
rm -rf "$out"
mkdir -p "$out"

heroes() {
  if [ -n "${SOAK_HEROES:-}" ]; then tr ';' '\n' <<<"$SOAK_HEROES"; return; fi
  grep -o '"characters": *\[[^]]*\]' "assets/scenes/Level Frame.json" | grep -o '"[^"]*"' | tail -n +2 | tr -d '"'
}
mapfile -t all < <(heroes)

jobs=()
for h in "${all[@]}"; do
  for n in $(seq "$first" "$last"); do jobs+=("$h|$n"); done
done

run_one() {  # "hero|level"
  local hero=${1%|*} level=${1#*|}
  local dir="$out/${hero// /_}/Level$level"
  mkdir -p "$dir/profile"
  local upgrades=${SOAK_HERO_LEVEL:-$(( (level + 2) / 3 < 10 ? (level + 2) / 3 : 10 ))}
  printf '{"version": 1, "values": {"CurrentCharacter": {"string": "%s"}, "Active%s": {"int": 1}, "Level%s": {"int": %d}}}\n' \
    "$hero" "$hero" "$hero" "$upgrades" >"$dir/profile/profile.json"
  "$bin" --headless --autoplay --seed "$seed" --frames "$frames" --level "$level" --profile "$dir/profile" \
    >"$dir/log" 2>&1 || true
  grep '^autoplay:' "$dir/log" | tail -1 >"$dir/summary" || echo "autoplay: crashed" >"$dir/summary"
}
export -f run_one
export out bin seed frames
start=$(date +%s)
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {}

failed=0
printf '%-8s' level
for h in "${all[@]}"; do printf ' %-16s' "${h#Asc }"; done
echo
for n in $(seq "$first" "$last"); do
  printf '%-8s' "$n"
  for h in "${all[@]}"; do
    s=$(cat "$out/${h// /_}/Level$n/summary")
    if [[ $s == *" cleared "* && $s != *"not cleared"* ]]; then
      cell=$(awk '{for (i = 1; i < NF; i++) { if ($i == "frames") f = $(i + 1); if ($i == "deaths") d = $(i + 1) }
                  printf "ok %6s d%s", f, d}' <<<"$s")
    else
      failed=$((failed + 1))
      cell=$(awk '{for (i = 1; i < NF; i++) if ($i == "gems") g = $(i + 1); printf "-- gems %s", g}' <<<"$s")
    fi
    printf ' %-16s' "$cell"
  done
  echo
done
echo "$(( ${#jobs[@]} - failed )) of ${#jobs[@]} runs cleared their level in $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]

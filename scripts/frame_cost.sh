#!/usr/bin/env bash
# What the game costs in a window: Level1 at 1280x720 under Xvfb for ten seconds with a
# recorded input, on the default renderer and on the software one. Prints CPU ms per
# presented frame (the whole process, start-up included), frames a second (over the run,
# and in its last second), peak RSS and the time from start to the first frame shown.
#
#   scripts/frame_cost.sh [BINARY]     default: builds and uses build/release/wishgems
#
# Goals: 59-61 fps, at most 4 ms of CPU per frame, peak RSS under 120 MB, first frame
# within 250 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-}
if [ -z "$bin" ]; then
  bash scripts/deps.sh
  cmake --preset release -DWG_TESTS=OFF -DWG_BENCH=OFF >/dev/null
  cmake --build --preset release -j"$(nproc)" --target wishgems >/dev/null
  bin=build/release/wishgems
fi
bin=$(realpath "$bin")
input=$(realpath bench/inputs/level1_walk.txt)
frames=600  # ten seconds of logic at 60 a second
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "<label> <renderer or empty>".
run() {
  local label=$1 renderer=$2 out="$work/$1"
  mkdir -p "$out"
  (cd "$out" && env ${renderer:+WG_RENDERER=$renderer} SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%U %S %e %M" -o "$out/time" \
    "$bin" --level 1 --frames "$frames" --input "$input" --profile "$out/profile" \
    --dump-state "$out/state.json" >"$out/log" 2>&1) || { cat "$out/log"; return 1; }
  read -r user sys wall rss <"$out/time"
  python3 - "$label" "$user" "$sys" "$wall" "$rss" "$out/state.json" <<'PY'
import json, sys
label, user, sys_, wall, rss, path = sys.argv[1:]
stats = json.load(open(path))["frame_stats"]
presents = max(stats["presents"], 1)
cpu_ms = (float(user) + float(sys_)) * 1000 / presents
print(f"{label:9s} {stats['renderer'][:40]:40s} {cpu_ms:6.2f} ms CPU/frame  {stats['run_fps']:5.1f} fps "
      f"(last second {stats['fps']:4.1f})  "
      f"peak RSS {int(rss) / 1024:6.1f} MB  first frame after {stats['start_ms']:.0f} ms  "
      f"({presents} presents, {stats['logic_frames']} logic frames, {float(wall):.2f} s)")
PY
}

echo "load: $(uptime | sed 's/.*load average/load average/')"
run default ""
run software software

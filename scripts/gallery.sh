#!/usr/bin/env bash
# A screenshot of the start of every level and a contact sheet of them all:
#   scripts/gallery.sh [OUT_DIR]      (default build/gallery)
# Builds the release preset first when the binary is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/gallery}"
build="${WG_BUILD:-build/release}"  # another build folder: WG_BUILD=build/ci
bin="$build/wishgems"
sheet="$build/tools/contactsheet/wg_contact_sheet"
if [ ! -x "$bin" ] || [ ! -x "$sheet" ]; then
  bash scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target wishgems wg_contact_sheet
fi
mkdir -p "$out"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
shots=()
for n in $(seq 1 32); do
  # A second in: the hero has landed and the camera has settled.
  "$bin" --headless --level "$n" --frames 61 --profile "$profile" --screenshot "60:$out/Level$n.png" >/dev/null 2>&1
  shots+=("$out/Level$n.png")
done
"$sheet" "$out/levels.png" 8 320 "${shots[@]}"
echo "$out/levels.png: ${#shots[@]} levels"

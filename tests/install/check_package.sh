#!/usr/bin/env bash
# Makes the Debian package from a build folder, unpacks it into a scratch root and runs the
# unpacked game headless: it must find its data in its own share/wishgems, not in the tree
# it was built from (a scene that exists only in the unpacked copy proves which it read).
# Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
build=${1:?usage: check_package.sh BUILD_DIR}
command -v dpkg-deb >/dev/null || { echo "no dpkg-deb"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pkg/*.deb)
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0 || fail "the package does not depend on SDL2"
dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr
for f in bin/wishgems share/applications/wishgems.desktop share/icons/hicolor/256x256/apps/wishgems.png \
         share/wishgems/assets/scenes/Demo.json share/wishgems/generated/art/ui.qoi \
         share/wishgems/generated/sounds/bank.json; do
  [ -s "$usr/$f" ] || fail "the package lacks $f"
done
grep -qx 'Exec=wishgems' "$usr/share/applications/wishgems.desktop" || fail "the desktop entry does not start wishgems"
grep -qx 'Icon=wishgems' "$usr/share/applications/wishgems.desktop" || fail "the desktop entry names no icon"
# A PNG of 256 x 256: the width and height are bytes 17..24 of the file.
[ "$(od -An -tx1 -j16 -N8 "$usr/share/icons/hicolor/256x256/apps/wishgems.png" | tr -d ' \n')" = 0000010000000100 ] \
  || fail "the icon is not a 256x256 PNG"

cp "$usr/share/wishgems/assets/scenes/Demo.json" "$usr/share/wishgems/assets/scenes/Unpacked Probe.json"
cd "$tmp"
env -u WG_ASSETS -u WG_GENERATED "$usr/bin/wishgems" --headless --frames 10 --profile "$tmp/profile" \
  --scene "Unpacked Probe" --dump-state "$tmp/probe.json" >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "the unpacked game did not run"; }
grep -q '"scene": "Unpacked Probe"' "$tmp/probe.json" || fail "the unpacked game did not read its own data"
env -u WG_ASSETS -u WG_GENERATED "$usr/bin/wishgems" --headless --frames 10 --profile "$tmp/profile" --level 1 \
  >"$tmp/level.log" 2>&1 || { cat "$tmp/level.log"; fail "the unpacked game did not play level 1"; }
echo "the package installs and runs"

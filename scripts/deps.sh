#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# Arguments name more packages to have (scripts/fuzz.sh: clang).
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
      libsdl2-mixer-dev libqoi-dev libbox2d-dev nlohmann-json3-dev libcli11-dev libgtest-dev
      libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth sox time python3 clang-format clang-tidy)
pkgs+=("$@")  # extras a script needs, e.g. scripts/fuzz.sh asks for clang
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

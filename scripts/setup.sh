#!/usr/bin/env bash
# Installs the Debian packages Numbrook needs; quiet and quick when they are all present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-mixer-2.0-0 libpng-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3 libspdlog-dev libfmt-dev libcli11-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk fonts-font-awesome fontconfig
  libtweeny-dev libcadical-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
  desktop-file-utils appstream help2man dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

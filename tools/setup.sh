#!/usr/bin/env bash
# Installs the Debian packages listed in deps.txt that are missing, and configures and
# builds the project. Sourced by ./play and ./test.
#   hs_setup [BUILD_DIR] [BUILD_TYPE] [extra cmake args...]
set -euo pipefail

hs_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

hs_install_deps() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$hs_root/deps.txt"
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

hs_build() {
  local dir="$1" type="$2"; shift 2
  cmake -S "$hs_root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "${HS_JOBS:-$(nproc)}"
}

#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only the ones that are missing.
# As root it runs apt-get itself; otherwise it prints the command and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libsigc++-3.0-dev libtweeny-dev
  libsdl2-dev libasound2-dev libstb-dev fonts-dejavu-core xvfb xauth
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != *"install ok installed"* ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing Debian packages; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"

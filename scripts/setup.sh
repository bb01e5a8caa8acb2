#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only the ones that are missing, then
# the browser tests' node packages under web/ (from its lock file, without a browser of
# their own: they drive Debian's Chromium). As root it runs apt-get itself; otherwise it
# prints the command and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang-format
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libsigc++-3.0-dev libtweeny-dev
  libsdl2-dev libasound2-dev libstb-dev fonts-dejavu-core xvfb xauth
  libgl-dev libgl1-mesa-dri
  libebur128-dev libsndfile1-dev
  clang libclang-rt-dev
  emscripten clang-19 lld-19 chromium python3
)
# Any node will do for the tests; Debian's comes only where there is none.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != *"install ok installed"* ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing Debian packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# npm writes its own copy of the lock file into node_modules; an older one is out of date.
if [[ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]]; then
  echo "setup: installing the browser tests' node packages"
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

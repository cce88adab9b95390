#!/usr/bin/env bash
# Installs the Debian packages Wordfell needs, when they are missing: with the argument
# "package" only what building the Debian package needs (scripts/package.sh), else what
# building, running and testing need.
set -euo pipefail

# The game and the kit, built and packed.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libjpeg62-turbo-dev flite1-dev libx11-dev
  zlib1g-dev
  dpkg-dev file
)
if [ "${1:-}" != package ]; then
  packages+=(
    fonts-ipafont-gothic fonts-ipafont-mincho
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xdotool libxtst-dev openbox
    libxml2-utils
    desktop-file-utils appstream lintian man-db
    hyperfine
    emscripten chromium python3-fonttools
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing ${#missing[@]} packages with apt-get (${missing[*]})…"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "These packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
log=$(mktemp -t wordfell-setup.XXXXXX.log)
if ! { "${as_root[@]}" apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"; } >"$log" 2>&1; then
  echo "Installing the packages failed; the end of $log:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
rm -f "$log"

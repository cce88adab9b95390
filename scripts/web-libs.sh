#!/usr/bin/env bash
# Builds the C libraries the game links (FreeType, libjpeg-turbo) for WebAssembly with Debian's
# Emscripten, from Debian's own source packages (apt-get source; a
# deb-src entry is added when none exists). Each library is installed under
# build-web/libs/<package>_<version>/ and built again only when Debian's source version changes.
# Prints the folders to put on CMAKE_PREFIX_PATH, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD/build-web"
# Emscripten's tools need Debian's Node modules (acorn) also when another Node.js comes first.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$root/sources" "$root/libs"

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# A deb-src entry for the suites the binary packages come from, added once.
ensure_source_entries() {
  if [ -n "$(apt-cache showsrc freetype 2>/dev/null)" ]; then return; fi
  local entry=/etc/apt/sources.list.d/wordfell-sources.sources
  echo "Adding Debian source entries ($entry) for apt-get source…" >&2
  . /etc/os-release
  "${as_root[@]}" tee "$entry" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: ${VERSION_CODENAME}-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${as_root[@]}" apt-get update -qq >&2
}

# The newest source version apt offers for a package.
source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# Unpacks the Debian source of a package at a version (folder tag $3); prints its folder.
unpack_source() {
  local package=$1 version=$2 folder="$root/sources/${1}_${3}"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq "$package=$version" >"$folder/apt-source.log" 2>&1) || {
      echo "apt-get source $package=$version failed; see $folder/apt-source.log" >&2
      exit 1
    }
    touch "$folder/.unpacked"
  fi
  find "$folder" -mindepth 2 -maxdepth 2 -name CMakeLists.txt -printf '%h\n' | head -n 1
}

# Builds one library with CMake for WebAssembly unless this version is installed already.
build_library() {
  local package=$1
  shift
  local version
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    echo "No Debian source package $package" >&2
    exit 1
  fi
  # Make cannot take a colon (an epoch) in a path.
  local tag=${version//:/_}
  local prefix="$root/libs/${package}_${tag}"
  if [ ! -f "$prefix/.built" ]; then
    echo "Building $package $version for WebAssembly (once; kept in $prefix)…" >&2
    local source
    source=$(unpack_source "$package" "$version" "$tag")
    local build="$root/sources/${package}_${tag}/build"
    rm -rf "$build" "$prefix"
    {
      emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        nice cmake --build "$build" -j 2 && cmake --install "$build"
    } >"$root/sources/${package}_${tag}/build.log" 2>&1 || {
      echo "Building $package failed; the end of $root/sources/${package}_${tag}/build.log:" >&2
      tail -n 30 "$root/sources/${package}_${tag}/build.log" >&2
      exit 1
    }
    touch "$prefix/.built"
  fi
  echo "$prefix"
}

ensure_source_entries
build_library freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# CMake's type size check cannot read Emscripten's objects: the sizes of wasm32 are given.
build_library libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4

#!/usr/bin/env bash
# Builds the Debian package wordfell_<version>_<arch>.deb in the top folder: a release build in
# build-package/ for the prefix /usr with Debian's hardening flags (dpkg-buildflags), packed by
# CPack. Install it with
#   sudo apt install ./wordfell_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
build_dir=build-package
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
WF_BUILD_DIR=$build_dir WF_WHAT="Building the game for the package in $build_dir/" \
  scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DWF_TESTS=OFF \
  -DWF_BENCHMARKS=OFF \
  "-DCMAKE_C_FLAGS=$(flag CFLAGS) $(flag CPPFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flag LDFLAGS)"
echo "Packing with CPack…"
rm -rf "$build_dir/package"
if ! (cd "$build_dir" && cpack -G DEB -B package) >>"$build_dir/build.log" 2>&1; then
  echo "Packing failed; the end of $build_dir/build.log:" >&2
  tail -n 40 "$build_dir/build.log" >&2
  exit 1
fi
for deb in "$build_dir"/package/*.deb; do
  mv -f "$deb" .
  echo "Built $(basename "$deb"); install it with: sudo apt install ./$(basename "$deb")"
done

#!/usr/bin/env bash
# Makes what a game site takes, into dist/: Tolvane-Ultimate-VERSION-web.zip,
# the page with index.html at its root, for any static host (no special
# headers, no service worker). Builds the game natively first (its generator
# draws the pictures and sounds), then for the browser with Emscripten.
#   packaging/web/package.sh [NATIVE-BUILD] [WEB-BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build}"
web="${2:-build-web}"
jobs="$(nproc)"
jobs=$((jobs > 2 ? 2 : jobs))

scripts/setup --web
# A native build that is there already (the README's play or test build) only
# has its pictures brought up to date.
if [[ ! -f "$native/CMakeCache.txt" ]]; then
    cmake -S . -B "$native" -DTOLVANE_TESTS=OFF -DTOLVANE_BENCHMARKS=OFF
fi
cmake --build "$native" -j"$jobs" --target assets
if [[ ! -f "$web/CMakeCache.txt" ]]; then
    cmake -S . -B "$web" -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
        -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_NATIVE_BUILD="$(realpath "$native")"
fi
cmake --build "$web" -j"$jobs" --target tolvane-ultimate tolvane_page

version="$(sed -n 's/^project(TolvaneUltimate VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Tolvane-Ultimate-$version-web"
mkdir -p dist
zip="$(realpath -m "dist/$name.zip")"
rm -f "$zip"
# The page's files at the archive's root, names in UTF-8.
(cd "$web/page" && cmake -E tar cf "$zip" --format=zip -- $(ls -A))
ls -l "$zip"

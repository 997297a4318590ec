#!/usr/bin/env bash
# Makes what a Windows player downloads, into dist/: the portable zip
# Tolvane-Ultimate-VERSION-win64.zip and the installer
# Tolvane-Ultimate-VERSION-win64-setup.exe. Builds the game natively first
# (its generator draws the pictures and sounds), then for Windows with the
# mingw-w64 cross compiler.
#   packaging/windows/package.sh [NATIVE-BUILD] [WINDOWS-BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
native="${1:-build}"
windows="${2:-build-windows}"
jobs="$(nproc)"

# A native build that is there already (the README's play or test build) only
# has its pictures brought up to date.
if [[ ! -f "$native/CMakeCache.txt" ]]; then
    cmake -S . -B "$native" -DTOLVANE_TESTS=OFF -DTOLVANE_BENCHMARKS=OFF
fi
cmake --build "$native" -j"$jobs" --target assets
# The test command's Windows build is used as it is configured.
if [[ ! -f "$windows/CMakeCache.txt" ]]; then
    cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_NATIVE_BUILD="$(realpath "$native")"
fi
cmake --build "$windows" -j"$jobs" --target tolvane-ultimate assets

version="$(sed -n 's/^project(TolvaneUltimate VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Tolvane-Ultimate-$version-win64"
mkdir -p dist
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# The game folder as a player gets it: the program, stripped of its symbols,
# and what it reads; nothing a run of the build left in it.
mkdir -p "$stage/$name"
cp "$windows/game/Tolvane-Ultimate.exe" "$windows/game/Config.ini" "$windows/game/README.md" \
    "$windows/game/README.zh.md" "$stage/$name/"
x86_64-w64-mingw32-strip "$stage/$name/Tolvane-Ultimate.exe"
# The licence, with Windows line ends so that any editor shows its lines.
sed 's/$/\r/' LICENSE >"$stage/$name/LICENSE.txt"
cp -r "$windows/game/RESOURCE" "$windows/game/manual" "$stage/$name/"
rm -f "$stage/$name/RESOURCE/.generated"

# cmake's zip marks the names as UTF-8 (开始.mp3 stays readable on Windows).
rm -f "dist/$name.zip"
(cd "$stage" && cmake -E tar cf "$(realpath -m "$OLDPWD/dist/$name.zip")" --format=zip "$name")

makensis -V2 -DVERSION="$version" -DGAME="$stage/$name" \
    -DICON="$(realpath "$windows/Tolvane-Ultimate.ico")" \
    -DOUT="$(realpath -m "dist/$name-setup.exe")" packaging/windows/installer.nsi
ls -l "dist/$name.zip" "dist/$name-setup.exe"

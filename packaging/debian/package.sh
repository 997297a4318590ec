#!/usr/bin/env bash
# Makes the Debian package, OUT-DIR/tolvane-ultimate_VERSION_ARCH.deb (dist/
# by default), with the Debian tools: a release build with Debian's hardening
# flags installed under /usr into a scratch root, the program stripped, the
# manual page and changelog compressed as Debian wants them, the dependencies
# worked out by dpkg-shlibdeps from the libraries the program links, the
# control file and its installed size by dpkg-gencontrol, and the package by
# dpkg-deb. The launcher goes where Debian puts games, /usr/games; it finds
# the program in /usr/lib/tolvane-ultimate and the game's files in
# /usr/share/tolvane-ultimate from its own path. When lintian is installed it
# checks the package and any error fails the build.
#   packaging/debian/package.sh [BUILD-DIR] [OUT-DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
here=packaging/debian
build=$(realpath -m "${1:-build-deb}")
out=$(realpath -m "${2:-dist}")
jobs="$(nproc)"

version="$(sed -n 's/^project(TolvaneUltimate VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
changelog_version="$(dpkg-parsechangelog -l "$here/changelog" -S Version)"
if [[ "$changelog_version" != "$version" ]]; then
    echo "$here/changelog is at $changelog_version, the game at $version: add an entry" >&2
    exit 1
fi
arch="$(dpkg --print-architecture)"
package="tolvane-ultimate_${version}_${arch}.deb"

# The flags Debian builds its packages with: fortified functions, a stack
# protector, read-only relocations bound at start-up.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=OFF \
    -DTOLVANE_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >"$build.configure.log" ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs"

# The package's tree, as root will own it on the player's machine.
# The tree lies where the Debian tools look for a package's files.
work="$build/debian-package"
root="$work/debian/tolvane-ultimate"
rm -rf "$work"
mkdir -p "$root/DEBIAN"
(umask 022 && DESTDIR="$root" cmake --install "$build" >"$work/install.log")
program="$root/usr/lib/tolvane-ultimate/tolvane-ultimate"
# The symbols stay in the build; the player gets the program without them.
strip --remove-section=.comment --remove-section=.note "$program"
gzip -9n "$root/usr/share/man/man6/tolvane-ultimate.6"
doc="$root/usr/share/doc/tolvane-ultimate"
install -d "$doc" "$root/usr/share/lintian/overrides"
install -m 0644 "$here/copyright" "$doc/copyright"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"
install -m 0644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/tolvane-ultimate"
find "$root" -type d -exec chmod 0755 {} +

# The control file: dependencies from the libraries the program really
# links, the installed size from the tree.
cp "$here/control" "$here/changelog" "$work/debian/"
(cd "$work" && dpkg-shlibdeps -Tdebian/substvars "${program#"$work/"}" &&
    dpkg-gencontrol -ptolvane-ultimate -Pdebian/tolvane-ultimate -Tdebian/substvars)
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/md5sums"

mkdir -p "$out"
rm -f "$out/$package"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out/$package" >/dev/null
echo "$out/$package: installed size $(dpkg-deb -f "$out/$package" Installed-Size) KiB"
dpkg-deb -f "$out/$package" Depends Recommends
if command -v lintian >/dev/null; then
    lintian --fail-on error --info "$out/$package"
fi

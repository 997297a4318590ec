#!/usr/bin/env bash
# End to end: the Debian package. Its control data and lintian's verdict (no
# error, every warning overridden with its reason); unpacked into a scratch
# root with dpkg -x, every file where Debian expects it (the launcher in
# /usr/games, the menu entry, icons, AppStream metadata, the compressed
# manual page, copyright and changelog), the menu entry and metadata valid;
# then the game played by its launcher from that root: the title, a game,
# a save from the menu into the player's own folder.
#
# usage: deb.sh PACKAGE WORK_DIR
set -euo pipefail

deb=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work/shots"
shots="$work/shots"
source "$(dirname "$0")/lib.sh"

# ---- the package as apt sees it
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == tolvane-ultimate && "$(field Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "not the game's package for this machine: $(field Package) $(field Architecture)"
[[ "$(basename "$deb")" == "tolvane-ultimate_$(field Version)_$(field Architecture).deb" ]] ||
    fail "the file name does not follow the package's version and architecture"
depends=$(field Depends)
# Worked out from the program's libraries, so they name SDL and the C library.
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libc6 libstdc++6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
size=$(field Installed-Size)
((size > 1000)) || fail "an installed size of $size KiB is too small for the game"
echo "ok: $(field Package) $(field Version), installed size $size KiB"
echo "    Depends: $depends"

# ---- lintian: no error and no warning left that is not overridden
lintian --fail-on error,warning --info --show-overrides "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"
    fail "lintian"
}
echo "ok: lintian: no error, no warning without its override"
grep -v "root privileges" "$work/lintian.log" | sed 's/^/    /' || true

# ---- unpacked where Debian puts things
root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
for file in games/tolvane-ultimate lib/tolvane-ultimate/tolvane-ultimate \
    share/tolvane-ultimate/Config.ini share/tolvane-ultimate/manual/index.html \
    share/tolvane-ultimate/README.md share/tolvane-ultimate/README.zh.md \
    share/tolvane-ultimate/RESOURCE/IMG/IMG_BACKGROUND/Start.png \
    share/tolvane-ultimate/manual/en/index.html \
    share/tolvane-ultimate/RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png \
    share/man/man6/tolvane-ultimate.6.gz share/doc/tolvane-ultimate/copyright \
    share/doc/tolvane-ultimate/changelog.gz share/applications/org.tolvane.ultimate.desktop \
    share/metainfo/org.tolvane.ultimate.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.tolvane.ultimate.svg; do
    [[ -f "$usr/$file" ]] || fail "the package has no /usr/$file"
done
copyright="$usr/share/doc/tolvane-ultimate/copyright"
grep -qx "Files: \*" "$copyright" && grep -qx "License: Expat" "$copyright" &&
    grep -qx "Copyright: 2026 The Tolvane-Ultimate developers" "$copyright" &&
    grep -q "Permission is hereby granted, free of charge" "$copyright" ||
    fail "the package's copyright does not give the game under the MIT (Expat) licence"
grep -q "<project_license>MIT</project_license>" \
    "$usr/share/metainfo/org.tolvane.ultimate.metainfo.xml" || fail "the metainfo names no licence"
[[ ! -e "$usr/bin" && ! -e "$usr/local" ]] || fail "the package puts files in /usr/bin or /usr/local"
entry="$usr/share/applications/org.tolvane.ultimate.desktop"
grep -qx "Exec=/usr/games/tolvane-ultimate" "$entry" || fail "the menu entry does not start /usr/games/tolvane-ultimate"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/org.tolvane.ultimate.metainfo.xml" \
    >"$work/appstream.log" || { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
man -l "$usr/share/man/man6/tolvane-ultimate.6.gz" 2>&1 >/dev/null | grep . && fail "the manual page has faults"
[[ -z "$(nm "$usr/lib/tolvane-ultimate/tolvane-ultimate" 2>/dev/null)" ]] ||
    fail "the program keeps its symbols"
echo "ok: unpacked: launcher in /usr/games, menu entry, metadata, icons, manual page, documents"

# ---- played by its launcher from the unpacked root, by a new player
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder="$HOME/.local/share/tolvane-ultimate"
res="$usr/share/tolvane-ultimate/RESOURCE/IMG/IMG_BACKGROUND"
start_xvfb
start_game "$work" "$usr/games/tolvane-ultimate"
expect_like "title, by the packaged launcher" title "$res/Start.png" 1000x700+0+0 3% 1
click 500 640
expect_like "menu" menu "$res/MainPage.png" 1000x700+0+0 3% 1
click 700 170
convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"
expect_like "a game" lawn "$work/lawn.png" 1000x600+0+100 8% 5
key j
key j
key e
click 580 500 # back to the menu
expect_like "menu after the game" menu-again "$res/MainPage.png" 1000x700+0+0 3% 1
click 925 600 # save
key Return
xdotool key --window "$window" Return || true
expect_clean_exit
[[ "$(readlink "$folder/RESOURCE")" == "$usr/share/tolvane-ultimate/RESOURCE" ]] ||
    fail "the player's folder does not link the packaged pictures"
sun=$(cat "$folder/User_Sun.ini" 2>/dev/null || echo missing)
[[ "$sun" == 198 ]] || fail "the save holds a sun of $sun, expected 200 less two volleys"
echo "ok: the packaged game played and saved into $folder"

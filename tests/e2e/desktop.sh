#!/usr/bin/env bash
# End to end: the game as the desktop starts it. The built game started from
# another folder finds its own; installed into a scratch prefix, the menu
# entry and the software-centre metadata pass their validators, and the
# launcher makes the player's own game folder, where the title shows and a
# save from the menu lands; a second start keeps the player's edited
# Config.ini, and a second user gets a folder of their own. In that second
# game another window takes the focus: the pause screen shows, F12 saves the
# window picture as a PNG in the player's Screenshots, and Continue goes
# on. The screenshots stay in WORK_DIR/shots.
#
# usage: desktop.sh BUILD_DIR WORK_DIR TAKE_FOCUS
set -euo pipefail

build=$(realpath "$1")
work=$2
take_focus=$3
game_dir="$build/game"
source "$(dirname "$0")/lib.sh"
make_game_copy
res="$game_dir/RESOURCE/IMG"
start_xvfb

# Menu -> save -> Yes -> the notice that it saved -> the game ends.
save_from_menu() {
    click 925 600
    key Return
    xdotool key --window "$window" Return || true
    expect_clean_exit
}

# ---- the built game, started from the root folder
start_game / "$work/game/tolvane-ultimate"
expect_like "title, started from /" from-root "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
stop_game

# ---- install into a scratch prefix
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
share="$prefix/share/tolvane-ultimate"
for file in bin/tolvane-ultimate lib/tolvane-ultimate/tolvane-ultimate \
    share/tolvane-ultimate/Config.ini share/tolvane-ultimate/README.md \
    share/tolvane-ultimate/README.zh.md \
    share/tolvane-ultimate/manual/index.html share/tolvane-ultimate/manual/en/index.html \
    share/tolvane-ultimate/RESOURCE/IMG/IMG_BACKGROUND/Start.png \
    share/tolvane-ultimate/RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png; do
    [[ -f "$prefix/$file" ]] || fail "the install has no $file"
done
entries=("$prefix"/share/applications/*.desktop)
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
((${#entries[@]} == 1 && ${#metainfo[@]} == 1)) || fail "not one menu entry and one metainfo"
desktop-file-validate "${entries[0]}" || fail "the menu entry is not valid"
appstreamcli validate --no-net --pedantic "${metainfo[0]}" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
grep -qx "Exec=$prefix/bin/tolvane-ultimate" "${entries[0]}" || fail "the entry does not start the launcher"
icon=$(sed -n 's/^Icon=//p' "${entries[0]}")
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [[ "$(identify -format %wx%h "$png")" == "${size}x${size}" ]] || fail "no ${size}px icon"
done
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon"
cmp -s "$share/Config.ini" "$(dirname "$0")/../../game/Config.ini" ||
    fail "the installed Config.ini is not the shipped one"
echo "ok: installed; menu entry, metadata and icons valid"

# ---- first start by the launcher, with a fresh home
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder="$HOME/.local/share/tolvane-ultimate"
start_game "$work" "$prefix/bin/tolvane-ultimate"
expect_like "title, by the launcher" launcher-title "$res/IMG_BACKGROUND/Start.png" \
    1000x700+0+0 3% 1
cmp -s "$folder/Config.ini" "$share/Config.ini" || fail "no shipped Config.ini in $folder"
[[ -L "$folder/RESOURCE" && "$(readlink "$folder/RESOURCE")" == "$share/RESOURCE" ]] ||
    fail "RESOURCE is not linked from the install"
for readme in README.md README.zh.md; do
    [[ "$(readlink "$folder/$readme")" == "$share/$readme" ]] || fail "$readme is not linked from the install"
done
click 500 640
expect_like "menu, by the launcher" launcher-menu "$res/IMG_BACKGROUND/MainPage.png" 1000x700+0+0 3% 1
save_from_menu
for part in Sun KillNumber PeaClass CherryBomb Life; do
    [[ -f "$folder/User_$part.ini" ]] || fail "the save wrote no $folder/User_$part.ini"
done
echo "ok: the launcher's game folder holds the settings and the save"

# ---- second start: the player's edits stay
sed -i '6s/^30 /25 /' "$folder/Config.ini"
cp "$folder/Config.ini" "$work/edited.ini"
start_game "$work" "$prefix/bin/tolvane-ultimate"
expect_like "title, second start" second-title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
cmp -s "$folder/Config.ini" "$work/edited.ini" || fail "the second start changed Config.ini"
click 500 640
click 700 170
key Return # take over the save
shot lawn

# Another window takes the focus: the game pauses as E would pause it.
xdotool windowfocus --sync "$window"
"$take_focus" 3 &
taker=$!
convert "$shots/lawn.png" "$res/IMG_BACKGROUND/PauseBG.png" -geometry +300+300 -composite \
    "$work/paused.png"
expect_like "pause screen after a focus loss" paused "$work/paused.png" 376x250+300+300 6% 3
wait "$taker"

# F12 on the pause screen: the window picture, whole and opaque, as a PNG.
key F12
shot screenshot-notice
shots_made=("$folder"/Screenshots/Tolvane-Ultimate_*.png)
((${#shots_made[@]} == 1)) || fail "F12 saved ${#shots_made[@]} screenshots"
[[ "$(identify -format '%wx%h %[channels]' "${shots_made[0]}")" == "1000x700 srgb" ]] ||
    fail "the screenshot is not an opaque 1000x700 picture"
# The notice lies over the screen's top, never in the file.
convert "${shots_made[0]}" "$work/screenshot.png"
expect_like "the screenshot equals the screen" screenshot-notice "$work/screenshot.png" \
    1000x600+0+100 1% 0
grep -q "截图已保存" <(strings "$work/game.log") && fail "the notice went to the terminal"
click 400 500 # Continue
shot continued
share_left=$(differs continued "$work/paused.png" 376x250+300+300 6%)
((share_left > 20)) || fail "the pause panel stayed after Continue"
echo "ok: paused on a focus loss, screenshot saved, went on"
key e
click 580 500 # back to the menu
save_from_menu

# ---- a second user: a folder of their own
export XDG_DATA_HOME="$work/other-user"
start_game "$work" "$prefix/bin/tolvane-ultimate"
expect_like "title, second user" other-title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
stop_game
cmp -s "$XDG_DATA_HOME/tolvane-ultimate/Config.ini" "$share/Config.ini" ||
    fail "the second user got no Config.ini of their own"
echo "ok: the desktop's game: install, launcher, focus loss, F12"

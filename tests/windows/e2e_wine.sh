#!/usr/bin/env bash
# The Windows game as a player gets it, under Wine and Xvfb:
#   e2e_wine.sh INSTALLER ZIP WORK-FOLDER SEND-CLOSE
# The installer runs silently into a scratch Wine prefix; the installed game
# shows its title, a click reaches the menu, a game starts, keys move the
# shooter and fire, F12 saves a screenshot, E pauses (the music falls silent,
# measured at Wine's ALSA output, which is a file here), the menu's save
# writes the five files and the game ends with code 0. Then the zip is
# unpacked and started once: its title shows, closing the window asks the
# question, and No ends the game with code 0; started again, it ends with
# code 0 when the session ends (a player logging off).
set -euo pipefail
installer="$(realpath "$1")"
zip="$(realpath "$2")"
work="$3"
send_close="$4"
rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
source "$(dirname "$0")/lib.sh"
start_wine_session

# How many pixels of two shots differ inside a region WxH+X+Y.
differ() {
    compare -metric AE -extract "$3" "$shots/$1.png" "$shots/$2.png" null: 2>&1 >/dev/null |
        sed 's/ .*//' || true
}
# The mean brightness of a shot, 0 to 1.
brightness() { convert "$shots/$1.png" -colorspace Gray -format '%[fx:mean]' info:; }
# The loudest sample of the sound file from byte from on, 0 to 1 (16-bit).
loudest() {
    tail -c +"$(($1 + 1))" "$sound" | head -c 4000000 | od -An -v -s |
        awk 'BEGIN{m=0} {for(i=1;i<=NF;i++){v=$i<0?-$i:$i; if(v>m)m=v}} END{printf "%.4f\n", m/32768}'
}

# Answers the dialog on the screen by its buttons: yes (the second from the
# right) or no and ok (the rightmost). Under Xvfb, Wine hands the task
# dialog no key, so Enter and Esc are left to Windows.
answer() {
    local dialog="" id
    for _ in $(seq 1 50); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [[ "$id" != "$window" ]] && dialog="$id"
        done
        [[ -n "$dialog" ]] && break
        sleep 0.2
    done
    [[ -n "$dialog" ]] || fail "no dialog to answer $1"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    local x=$((X + WIDTH - 40)) y=$((Y + HEIGHT - 17))
    [[ "$1" == yes ]] && x=$((x - 83))
    xdotool mousemove "$x" "$y" click 1
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$dialog" || return 0
        sleep 0.2
    done
    fail "the dialog stayed after $1"
}
# Clicks at picture pixel (x, y) of the game window.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.8
}

# The licence a player accepts, as the installed game and the zip carry it.
has_licence() {
    grep -q "^MIT License" "$1" && grep -q "Copyright (c) .* The Tolvane-Ultimate developers" "$1"
}

# ---- the installer: its first page is the licence (NSIS names the page in its
# window's title); a player who does not accept it installs nothing
wine "$installer" &
installer_pid=$!
licence_page=""
for _ in $(seq 1 100); do
    licence_page="$(xdotool search --onlyvisible --name 'Tolvane-Ultimate Setup: License Agreement' \
        2>/dev/null | head -1)" && [[ -n "$licence_page" ]] && break
    sleep 0.2
done
[[ -n "$licence_page" ]] || fail "the installer does not open on its licence"
shot installer-licence
wineserver -k
wait "$installer_pid" || true
wineserver -w
wine "$installer" /S
wineserver -w
user="$(ls "$WINEPREFIX/drive_c/users" | grep -v Public | head -1)"
folder="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Tolvane-Ultimate"
[[ -f "$folder/Tolvane-Ultimate.exe" ]] || fail "the installer put no game into $folder"
[[ -f "$folder/RESOURCE/SND/开始.mp3" ]] || fail "the Chinese file names did not survive the install"
for file in README.md README.zh.md manual/index.html manual/en/index.html \
    RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png; do
    [[ -f "$folder/$file" ]] || fail "the installer left out $file"
done
has_licence "$folder/LICENSE.txt" || fail "the installer left out the licence"
[[ -f "$folder/Uninstall.exe" ]] || fail "no uninstaller"
ls "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/" |
    grep -q "Tolvane-Ultimate.lnk" || fail "no Start-menu entry"

# ---- the installed game
(cd "$folder" && wine Tolvane-Ultimate.exe >"$work/game.log" 2>&1; echo $? >"$work/game.code") &
window="$(window_of)"
sleep 4
shot title
[[ "$(brightness title)" > "0.2" ]] || fail "the title screen is dark"
title_start=$(size)
sleep 2
title_sound=$(loudest "$title_start")
[[ "$title_sound" > "0.0100" ]] || fail "the title music is silent ($title_sound)"

click 494 643
shot menu
(($(differ title menu 1000x700+140+50) > 100000)) || fail "the click did not reach the menu"
click 700 170
sleep 2
shot lawn
(($(differ menu lawn 1000x700+140+50) > 100000)) || fail "no game started"

# Keys: the shooter moves right and down and fires.
xdotool key --window "$window" --delay 120 d d d d s s s j j j
sleep 0.5
shot moved
(($(differ lawn moved 1000x600+140+150) > 2000)) || fail "the keys changed nothing on the lawn"

# F12 writes a screenshot PNG into the game folder.
xdotool key --window "$window" F12
sleep 1.5
ls "$folder/Screenshots/"Tolvane-Ultimate_*.png >/dev/null 2>&1 || fail "F12 wrote no screenshot"
file "$folder/Screenshots/"Tolvane-Ultimate_*.png | grep -q "PNG image data, 1000 x 700" ||
    fail "the screenshot is not a 1000x700 PNG"

# E pauses: the pause picture shows, and the music stops.
xdotool key --window "$window" e
sleep 1.5
shot paused
(($(differ moved paused 400x300+440+350) > 10000)) || fail "E showed no pause screen"
paused_start=$(size)
sleep 2
paused_sound=$(loudest "$paused_start")
[[ "$paused_sound" < "0.0010" ]] || fail "the music goes on while paused ($paused_sound)"

# Back to the menu, then its save: Yes to the question, then the notice.
click 580 500
click 927 598
sleep 1
shot question
answer yes
shot saved
answer ok
for _ in $(seq 1 50); do
    [[ -f "$work/game.code" ]] && break
    sleep 0.2
done
[[ "$(cat "$work/game.code" 2>/dev/null)" == "0" ]] || fail "the game did not end with code 0"
for f in User_Sun User_KillNumber User_PeaClass User_CherryBomb User_Life; do
    [[ -f "$folder/$f.ini" ]] || fail "the save wrote no $f.ini"
done

# ---- the zip, unpacked and started once
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
unpacked="$(ls -d "$work/unpacked"/Tolvane-Ultimate-*)"
[[ -f "$unpacked/RESOURCE/SND/高潮.mp3" ]] || fail "the zip lost the Chinese file names"
for file in README.md README.zh.md manual/index.html manual/en/index.html \
    RESOURCE/lang/en/IMG/IMG_BACKGROUND/Start.png; do
    [[ -f "$unpacked/$file" ]] || fail "the zip left out $file"
done
has_licence "$unpacked/LICENSE.txt" || fail "the zip left out the licence"
(cd "$unpacked" && wine Tolvane-Ultimate.exe >"$work/zip.log" 2>&1; echo $? >"$work/zip.code") &
window="$(window_of)"
sleep 4
shot zip-title
(($(differ title zip-title 1000x700+140+50) < 20000)) || fail "the unpacked game shows another title"
"$send_close" "$window"
sleep 1.5
shot zip-close
(($(differ zip-title zip-close 1000x700+140+50) > 1000)) || fail "closing asked no question"
answer no
for _ in $(seq 1 50); do
    [[ -f "$work/zip.code" ]] && break
    sleep 0.2
done
[[ "$(cat "$work/zip.code" 2>/dev/null)" == "0" ]] || fail "closing did not end the game with code 0"
[[ ! -f "$unpacked/User_Sun.ini" ]] || fail "No to the close question saved all the same"
# Logging off ends the game at once with code 0, saving nothing.
rm -f "$work/zip.code"
(cd "$unpacked" && wine Tolvane-Ultimate.exe >"$work/zip-logoff.log" 2>&1; echo $? >"$work/zip.code") &
window="$(window_of)"
sleep 3
wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 1 50); do
    [[ -f "$work/zip.code" ]] && break
    sleep 0.2
done
[[ "$(cat "$work/zip.code" 2>/dev/null)" == "0" ]] || fail "logging off did not end the game with code 0"
[[ ! -f "$unpacked/User_Sun.ini" ]] || fail "logging off saved the game"
echo "title sound $title_sound, paused sound $paused_sound"
echo "PASS"

#!/usr/bin/env bash
# End to end: the real game in a real window under Xvfb, driven by xdotool.
# Title -> click the start area -> menu -> click the start region -> the lawn,
# then closing the window asks whether to save and ends with exit code 0.
# Each step's screenshot is compared with the picture that step should show.
#
# usage: title_menu_game.sh GAME_DIR WORK_DIR SEND_CLOSE
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
send_close=$3
source "$(dirname "$0")/lib.sh"
make_game_copy
start_xvfb
start_game

res="$work/game/RESOURCE/IMG/IMG_BACKGROUND"

expect_like "title screen" title "$res/Start.png" 1000x700+0+0 3% 1

# A press before any move does nothing; a move into the start area arms it.
xdotool mousemove --window "$window" 500 640 click 1
expect_like "main menu" menu "$res/MainPage.png" 1000x700+0+0 3% 1

# The almanac from the menu: decline the web page (Esc), then the first page
# shows over the menu at the next message; five presses on its button leaf
# through the pages and one more message closes it.
xdotool mousemove --window "$window" 840 600 click 1
sleep 1
xdotool key --window "$window" Escape
sleep 0.5
xdotool mousemove --window "$window" 100 100
alm="$work/game/RESOURCE/IMG/IMG_Almanac"
convert "$res/MainPage.png" "$alm/WF00.png" -geometry +130+70 -composite "$work/almanac.png"
expect_like "almanac first page" almanac "$work/almanac.png" 1000x700+0+0 3% 1
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 700 520 click 1
    sleep 0.3
done
xdotool mousemove --window "$window" 100 100
sleep 0.3
xdotool mousemove --window "$window" 120 100
expect_like "menu after the almanac" menu "$res/MainPage.png" 1000x700+0+0 3% 1

xdotool mousemove --window "$window" 700 170 click 1
# The lawn below the strip is the lawn picture; sprites may cover a little.
convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"
expect_like "game lawn" lawn "$work/lawn.png" 1000x600+0+100 8% 5

# Closing the window asks whether to save; Esc answers No and the game ends.
"$send_close" "$window"
sleep 1
shot close-question
# The game ends at the key press: its window may be gone before xdotool
# lets the key go, which xdotool reports as an error.
xdotool key --window "$window" Escape || true
expect_clean_exit
if ls "$work/game"/User_*.ini >/dev/null 2>&1; then
    echo "FAIL: answering No to the save question wrote progress files"
    exit 1
fi
echo "ok: closed with exit code 0 without saving"

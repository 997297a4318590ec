#!/usr/bin/env bash
# End to end: the real game in a real window under Xvfb, driven by xdotool.
# Title -> click the start area -> menu -> the almanac and back -> click the
# start region -> the lawn. There the arrow keys move the shooter as W A S D
# do, and a key held down repeats; closing the window asks whether to save
# and ends with exit code 0. Then a game lost at its first volley shows its
# picture, and answering Yes to starting again really starts the game anew:
# the old process ends with code 0 and a new one shows the title.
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
click 840 600
key Escape 0.5
xdotool mousemove --window "$window" 100 100
alm="$work/game/RESOURCE/IMG/IMG_Almanac"
convert "$res/MainPage.png" "$alm/WF00.png" -geometry +130+70 -composite "$work/almanac.png"
expect_like "almanac first page" almanac "$work/almanac.png" 1000x700+0+0 3% 1
leaf_through_almanac
expect_like "menu after the almanac" menu "$res/MainPage.png" 1000x700+0+0 3% 1

xdotool mousemove --window "$window" 700 170 click 1
# The lawn below the strip is the lawn picture; sprites may cover a little.
convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"
expect_like "game lawn" lawn "$work/lawn.png" 1000x600+0+100 8% 5

# The shooter (80 x 90) starts at (300, 300) and steps 10 pixels a key.
# Whether it stands at x is told by its box there: the lawn, or not.
shooter_at() { # shot x
    (($(differs "$1" "$work/lawn.png" "80x90+$2+300" 8%) > 20))
}
shooter_at lawn 300 || fail "no shooter at (300, 300) on the lawn"
# The arrow keys: twelve presses of Right take it to x 420.
keys 0.1 Right Right Right Right Right Right Right Right Right Right Right Right
sleep 0.5
shot arrows
shooter_at arrows 300 && fail "the Right arrow did not move the shooter from x 300"
shooter_at arrows 420 || fail "twelve presses of the Right arrow did not take the shooter to x 420"
echo "ok: the arrow keys move the shooter"
# Left held down for two seconds: the key repeats, a step each time, so the
# shooter goes far more than the one step of a press. A held key is the X
# server's, so it goes to the window with the focus.
xdotool windowfocus --sync "$window"
xdotool keydown Left
sleep 2
xdotool keyup Left
sleep 0.5
shot held
shooter_at held 420 && fail "the held Left arrow did not move the shooter from x 420"
# Moved at least eleven steps: nothing of it right of x 390, where it stood
# (zombies walk in this lane further right, so only its old place is looked at).
(($(differs held "$work/lawn.png" 110x90+390+300 8%) <= 5)) ||
    fail "the held Left arrow moved the shooter less than eleven steps (no key repeat)"
echo "ok: a key held down repeats"

# Closing the window asks whether to save; Esc answers No and the game ends.
"$send_close" "$window"
sleep 1
shot close-question
(($(differs close-question "$work/lawn.png" 1000x600+0+100 8%) > 5)) ||
    fail "closing the window showed no question"
key Escape 0
expect_clean_exit
if ls "$work/game"/User_*.ini >/dev/null 2>&1; then
    fail "answering No to the save question wrote progress files"
fi
echo "ok: closed with exit code 0 without saving"

# ---- a lost game started again: no sun at the start, so the first volley
# loses it.
sed -i '8s/^[0-9]*/0/' "$work/game/Config.ini"
start_game
expect_like "title screen, second game" title2 "$res/Start.png" 1000x700+0+0 3% 1
click 500 640
click 700 170
expect_like "game lawn, second game" lawn2 "$work/lawn.png" 1000x600+0+100 8% 5
key j 0
convert "$shots/lawn2.png" "$res/ZombiesWin.png" -geometry +200+100 -composite "$work/lost.png"
expect_like "the lost game's picture" lost "$work/lost.png" 600x500+200+100 8% 5
# Five seconds later the question whether to start again: Yes.
sleep 5.5
key Return 0
expect_clean_exit
window=$(timeout 20 xdotool search --sync --name '^Tolvane-Ultimate$' | head -n 1)
[[ -n "$window" ]] || fail "no new game window after starting again"
game=$(xdotool getwindowpid "$window")
expect_like "title screen of the game started again" title3 "$res/Start.png" 1000x700+0+0 3% 1
"$send_close" "$window"
sleep 1
key Escape 0
for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game started again did not end when closed"
game=
echo "ok: a lost game started again as a new process, which closed"

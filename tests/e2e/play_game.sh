#!/usr/bin/env bash
# End to end: a game played with the keyboard in the real window under Xvfb.
# A save is taken over (118 kills, three cherry bombs), so every zombie kind
# comes onto the lawn at once; the shooter walks, turns and fires every pea
# kind, throws a bomb, walks onto the card that 80 kills earned, pauses with
# E and goes on, opens the almanac with M. The screenshots are kept in
# WORK_DIR/shots for a person to look at; the checks compare the pause panel
# and the first almanac page with their pictures, and the game must end
# cleanly when the window is closed.
#
# usage: play_game.sh GAME_DIR WORK_DIR SEND_CLOSE
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
send_close=$3
source "$(dirname "$0")/lib.sh"
make_game_copy
# Faster zombies (tenths of a pixel a pass) so a short run sees them cross.
sed -i '22s/^[0-9]*/12/; 23s/^[0-9]*/10/; 24s/^[0-9]*/14/' "$work/game/Config.ini"
printf 900 >"$work/game/User_Sun.ini"
printf 118 >"$work/game/User_KillNumber.ini"
printf 0 >"$work/game/User_PeaClass.ini"
printf 3 >"$work/game/User_CherryBomb.ini"
# Lives to spare: how far the zombies get in the script's seconds depends
# on how many passes a second the machine runs.
printf 90 >"$work/game/User_Life.ini"
start_xvfb
start_game

keys() { # delay-in-seconds key...
    local delay=$1
    shift
    for k in "$@"; do
        xdotool key --window "$window" "$k"
        sleep "$delay"
    done
}
alive() {
    kill -0 "$game" 2>/dev/null || { echo "FAIL: the game ended"; cat "$work/game.log"; exit 1; }
}

res="$work/game/RESOURCE/IMG"
expect_like "title screen" title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
xdotool mousemove --window "$window" 500 640 click 1
sleep 1
xdotool mousemove --window "$window" 700 170 click 1
sleep 1
xdotool key --window "$window" Return # take over the save
sleep 1
shot lawn-start

# Volleys of every kind facing right, then walk right and turn left.
keys 0.15 j j q j j q j j q
shot volleys-right
keys 0.08 d d d d d d d d d d d d d d d d d d d d d d d d d
keys 0.15 a j q j q j q
shot volleys-left
sleep 2
shot zombies
# A bomb thrown left into the lawn, then right where the zombies walk in.
keys 0.1 d p
for n in 0 1 2 3 4 5; do shot "bomb-$n"; done
alive
# Fire a while (the card of 80 kills lies at (400, 400)), then walk onto it.
for _ in $(seq 30); do keys 0.08 j; done
shot card
keys 0.08 a a a a a a a a a a a a a a a # from x 550 to the card's 400
keys 0.08 s s s s s s s s s s           # from y 300 to 400
shot card-taken
keys 0.15 d j j q j j q j j
shot class-one
alive

# E: the pause panel over the last frame; Continue goes on.
keys 0.2 e
sleep 0.5
xdotool mousemove --window "$window" 100 100
shot before-panel
convert "$shots/before-panel.png" "$res/IMG_BACKGROUND/PauseBG.png" -geometry +300+300 -composite \
    "$work/paused.png"
expect_like "pause screen" paused "$work/paused.png" 376x250+300+300 6% 3
xdotool mousemove --window "$window" 400 500 click 1
sleep 1
shot continued
alive

# M: the question, answered No, then the first page at the next message.
keys 0.2 m
sleep 0.8
shot almanac-question
xdotool key --window "$window" Escape
sleep 0.5
xdotool mousemove --window "$window" 100 120
convert -size 1000x700 xc:black "$res/IMG_Almanac/WF00.png" -geometry +130+70 -composite \
    "$work/page.png"
expect_like "almanac page" almanac "$work/page.png" 740x520+130+70 6% 3
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 700 520 click 1
    sleep 0.3
done
xdotool mousemove --window "$window" 100 100
sleep 1
shot after-almanac
keys 0.1 j j j
sleep 3
shot later
alive

"$send_close" "$window"
sleep 1
# The game ends at the key press: its window may be gone before xdotool
# lets the key go, which xdotool reports as an error.
xdotool key --window "$window" Escape || true
expect_clean_exit
echo "ok: played, paused, read the almanac, closed with exit code 0"

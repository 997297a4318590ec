#!/usr/bin/env bash
# End to end: a game played with the keyboard in the real window under Xvfb.
# A save is taken over (118 kills, three cherry bombs), so every zombie kind
# comes onto the lawn at once; the shooter walks, turns and fires every pea
# kind, throws a bomb, walks onto the card that 80 kills earned, pauses with
# E and goes on, opens the almanac with M. Every screenshot is checked: the
# lawn, the peas on either side of the shooter, the zombies, the card lying
# and then taken, the pause panel and its end, the
# almanac's page and its end. Closing the window then saves (Yes), the game
# ends with code 0, and the save holds the card's shooter class and a bomb
# less.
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
# Lives to spare: how far the zombies get in the script's seconds depends
# on how many passes a second the machine runs.
write_save "$work/game" 900 118 0 3 100000
start_xvfb
start_game

res="$work/game/RESOURCE/IMG"
convert -size 1000x700 xc:black "$res/IMG_BACKGROUND/background1.jpg" -geometry +0+100 -composite \
    "$work/lawn.png"
# Something other than the lawn in the crop of the shot: more than min
# percent of its pixels differ from the lawn picture.
expect_on_lawn() { # what shot crop min_percent
    local share
    share=$(differs "$2" "$work/lawn.png" "$3" 8%)
    ((share > $4)) || fail "$1: only $share% of $3 differs from the lawn"
    echo "ok: $1 ($share% of $3 differs from the lawn)"
}
# Fires on while looking at the crop, for a machine whose passes lag behind
# the keys: peas must show there within ten volleys.
expect_peas() { # what shot crop
    local share
    for _ in $(seq 10); do
        key j 0.25
        shot "$2"
        share=$(differs "$2" "$work/lawn.png" "$3" 8%)
        if ((share > 1)); then
            echo "ok: $1 ($share% of $3 differs from the lawn)"
            return 0
        fi
    done
    fail "$1: no peas in $3"
}

expect_like "title screen" title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
click 500 640
click 700 170
key Return 1 # take over the save
expect_like "the lawn" lawn-start "$work/lawn.png" 1000x600+0+100 8% 10

# Volleys of every kind facing right, then walk right and turn left; the
# shooter (80 x 90) stands at (300, 300), then at (550, 300).
keys 0.15 j j q j j q j j q
expect_peas "peas right of the shooter" volleys-right 620x90+380+300
keys 0.08 d d d d d d d d d d d d d d d d d d d d d d d d d
keys 0.15 a j q j q j q
expect_peas "peas left of the shooter" volleys-left 540x90+0+300
sleep 2
shot zombies
# Where they are by now depends on how fast the machine ran the passes, so
# the whole lawn is looked at: the shooter and its peas alone change a few
# percent of it (about 2), the zombies of three kinds far more.
expect_on_lawn "zombies of the taken-over game" zombies 1000x600+0+100 5
# A bomb thrown right, 200 pixels ahead of the shooter, where the zombies
# walk in. Its blast lasts a few frames, too short for a screenshot to be
# sure of it: the save at the end tells that it left the stock.
keys 0.1 d p
alive

# Fire a while; the card of 80 kills lies at (400, 400). Then walk onto it.
# Zombies walk over the card on their way left, so it is looked for in a few
# shots, firing on between them, until one shows it bare.
for _ in $(seq 30); do key j 0.08; done
for _ in $(seq 8); do
    shot card
    convert "$shots/card.png" "$res/IMG_CARD/sfss.png" -geometry +400+400 -composite "$work/card.png"
    card_share=$(differs card "$work/card.png" 70x90+400+400 6%)
    ((card_share <= 3)) && break
    keys 0.15 j j
done
((card_share <= 3)) || fail "the card is not at (400, 400): $card_share% differs from it"
echo "ok: the card lies at (400, 400)"
keys 0.08 a a a a a a a a a a a a a a a # from x 550 to the card's 400
keys 0.08 s s s s s s s s s s           # from y 300 to 400
# The shooter of the next class stands where the card lay.
shot card-taken
card_share=$(differs card-taken "$work/card.png" 70x90+400+400 6%)
((card_share > 20)) || fail "the card still lies at (400, 400) after the shooter walked onto it"
echo "ok: the card was taken"
keys 0.15 d j j q j j q j j
alive

# E: the pause panel over the last frame; Continue goes on.
key e 0.5
xdotool mousemove --window "$window" 100 100
shot before-panel
convert "$shots/before-panel.png" "$res/IMG_BACKGROUND/PauseBG.png" -geometry +300+300 -composite \
    "$work/paused.png"
expect_like "pause screen" paused "$work/paused.png" 376x250+300+300 6% 3
click 400 500
shot continued
share=$(differs continued "$work/paused.png" 376x250+300+300 6%)
((share > 20)) || fail "the pause panel stayed after Continue"
echo "ok: Continue took the pause panel away"
alive

# M: the question, answered No, then the first page at the next message.
key m 0.8
key Escape 0.5
xdotool mousemove --window "$window" 100 120
convert -size 1000x700 xc:black "$res/IMG_Almanac/WF00.png" -geometry +130+70 -composite \
    "$work/page.png"
expect_like "almanac page" almanac "$work/page.png" 740x520+130+70 6% 3
for _ in 1 2 3 4 5; do
    click 700 520 0.3
done
xdotool mousemove --window "$window" 100 100
sleep 1
shot after-almanac
share=$(differs after-almanac "$work/page.png" 740x520+130+70 6%)
((share > 20)) || fail "the almanac stayed open after its last page"
echo "ok: the almanac closed after its last page"
keys 0.1 j j j
sleep 3
alive

# Closing the window asks whether to save: Yes, then the notice that it did.
"$send_close" "$window"
sleep 1
key Return 1
key Return 0
expect_clean_exit
class=$(cat "$work/game/User_PeaClass.ini")
kills=$(cat "$work/game/User_KillNumber.ini")
bombs=$(cat "$work/game/User_CherryBomb.ini")
[[ $class == 1 ]] || fail "the save holds shooter class $class; the card should have made it 1"
((kills >= 118)) || fail "the save holds $kills kills, fewer than the 118 taken over"
# Three bombs taken over, one more at most for each multiple of 30 kills
# passed since 118, and the one thrown gone.
most=$((3 + kills / 30 - 118 / 30 - 1))
((bombs <= most)) || fail "the save holds $bombs cherry bombs; with one thrown at most $most"
echo "ok: played, paused, read the almanac; saved class $class, $kills kills, $bombs bombs; exit code 0"

#!/usr/bin/env bash
# End to end with a game pad alone: a virtual pad of SDL's (preloaded by
# VIRTUAL_PAD, driven through a command file) is plugged in after the game
# has started, and takes it from the title through the menu into a game,
# moves, fires, pauses, continues and goes back to the menu; in a second game
# pulling the pad out pauses it. Each step is checked on a screenshot.
#
# usage: pad.sh GAME_DIR WORK_DIR SEND_CLOSE VIRTUAL_PAD [GEOMETRY]
# GEOMETRY (default 1280x800x24) is the Xvfb screen; the game stays in its
# window. handheld.sh plays fullscreen on a handheld's screen.
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
send_close=$3
virtual_pad=$(realpath "$4")
geometry=${5:-1280x800x24}
source "$(dirname "$0")/lib.sh"
make_game_copy
start_xvfb "$geometry"
use_virtual_pad
start_game "$work/game" env LD_PRELOAD="$virtual_pad" ./tolvane-ultimate

res="$work/game/RESOURCE/IMG/IMG_BACKGROUND"
# Share of pixels that differ by more than 10% between two shots in a crop.
changed() { # shot-a shot-b crop
    differs "$1" "$shots/$2.png" "$3" 10%
}
# The gold of the focus ring at a picture pixel of the window.
ring_at() { # shot x y
    convert "$shots/$1.png" -format '%[hex:p{'"$2,$3"'}]' info: | cut -c1-6
}

expect_like "title screen" title "$res/Start.png" 1000x700+0+0 3% 1

pad plug
sleep 0.5
grep -q "virtual pad: plugged in" "$work/game.log" || { echo "FAIL: no virtual pad"; exit 1; }
tap a
expect_like "main menu by A" menu "$res/MainPage.png" 1000x700+0+0 3% 1

# Down puts the ring on developer mode; up takes it back to the start button.
tap down
shot menu-focus
[[ $(ring_at menu-focus 687 515) == FFD34A ]] || { echo "FAIL: no focus ring after down"; exit 1; }
tap up
shot menu-focus-start
[[ $(ring_at menu-focus-start 495 100) == FFD34A ]] || { echo "FAIL: no ring on start"; exit 1; }
echo "ok: the focus ring follows the pad"

tap a
convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"
expect_like "game by A" lawn "$work/lawn.png" 1000x600+0+100 8% 5

# The stick held right moves the shooter away from where it stood.
shot before-move
pad stick 30000 0
sleep 1
pad stick 0 0
sleep 0.3
shot after-move
moved=$(changed before-move after-move 120x120+290+290)
((moved >= 5)) || { echo "FAIL: the stick did not move the shooter ($moved%)"; exit 1; }
echo "ok: the stick moved the shooter ($moved% of its old place changed)"

# A fires: the volleys cost sun, whose count under the sun shows it.
shot before-fire
tap a a a
shot after-fire
fired=$(changed before-fire after-fire 50x20+0+78)
((fired >= 5)) || { echo "FAIL: A did not fire (the sun count did not change)"; exit 1; }
echo "ok: A fired ($fired% of the sun count changed)"

# Start pauses; B carries on; Start again and right, A: back to the menu.
tap start
sleep 0.5
shot paused
convert "$shots/paused.png" "$res/PauseBG.png" -geometry +300+300 -composite "$work/paused.png"
expect_like "pause by Start" paused-again "$work/paused.png" 376x250+300+300 6% 3
tap b
sleep 0.5
shot continued
still=$(changed paused continued 376x250+300+300)
((still >= 5)) || { echo "FAIL: B did not continue the game"; exit 1; }
echo "ok: B continued the game"
tap start right
shot pause-focus
[[ $(ring_at pause-focus 511 467) == FFD34A ]] || { echo "FAIL: no ring on the menu button"; exit 1; }
tap a
expect_like "menu from the pause panel" menu-again "$res/MainPage.png" 1000x700+0+0 3% 1

# A second game; pulling the pad out pauses it.
tap a
expect_like "second game" lawn-again "$work/lawn.png" 1000x600+0+100 8% 5
pad unplug
sleep 1
shot unplugged
convert "$shots/unplugged.png" "$res/PauseBG.png" -geometry +300+300 -composite "$work/unplugged.png"
expect_like "paused by unplugging" unplugged-check "$work/unplugged.png" 376x250+300+300 6% 3

"$send_close" "$window"
sleep 1
xdotool key --window "$window" Escape || true
expect_clean_exit
echo "ok: played by pad alone, paused by unplugging, closed with exit code 0"

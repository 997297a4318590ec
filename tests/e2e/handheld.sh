#!/usr/bin/env bash
# End to end as on a handheld: a 1280x800 screen, the game fullscreen, and a
# game pad alone from the title to the end of a lost game.
#
# Fullscreen is the one choice a pad cannot make (F11 is a key), so the game
# keeps it: a first start takes F11 once and must write it to
# Preferences.ini; the next start opens fullscreen by itself, the picture
# scaled to the screen's height with black bars beside it. From there the
# virtual pad (as in pad.sh) switches the language on the title and back,
# starts a game from the menu, moves, fires, pauses and continues, opens the
# almanac (B answers its question No, B leaves it), and plays on until the
# zombies win; A answers Yes to the question after the lost game, which must
# end this game with code 0 and start a new one, fullscreen again. Each step
# is checked on a screenshot of the whole screen: the expected picture scaled
# as the game shows it, or the shot scaled back to the picture's own size.
#
# Line 7 of the game copy's Config.ini gives one life, so the first zombie
# to cross the lawn ends the game, and lines 22 to 24 make every kind walk
# 0.8 pixels a frame, so the lost game comes within a minute.
#
# usage: handheld.sh GAME_DIR WORK_DIR VIRTUAL_PAD
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
virtual_pad=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
make_game_copy
sed -i '7s/^[0-9]*/1/; 22s/^[0-9]*/8/; 23s/^[0-9]*/8/; 24s/^[0-9]*/8/' "$work/game/Config.ini"
# The title's words in a known language, whatever the machine's locale.
printf 'Language=zh\n' >"$work/game/Preferences.ini"
start_xvfb 1280x800x24
# Fullscreen is the window manager's to grant.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
companions+=($!)
sleep 0.5

res="$work/game/RESOURCE/IMG/IMG_BACKGROUND"
en="$work/game/RESOURCE/lang/en/IMG/IMG_BACKGROUND"
screen_width=1280
screen_height=800
# Where the game puts its 1000x700 picture on the whole screen: as large as
# it fits, in the middle.
read -r PW PH PX PY < <(awk -v w=$screen_width -v h=$screen_height 'BEGIN {
    if (w * 700 > h * 1000) { pw = int(h * 1000 / 700); ph = h } else { pw = w; ph = int(w * 700 / 1000) }
    printf "%d %d %d %d\n", pw, ph, int((w - pw) / 2), int((h - ph) / 2) }')

# A screenshot of the fullscreen window (NAME.png), and the picture in it
# scaled back to the game's own 1000x700 (NAME-picture.png), which the
# checks compare with the game's pictures.
full_shot() { # name
    shot "$1"
    ((WIDTH == screen_width && HEIGHT == screen_height)) ||
        fail "the window is ${WIDTH}x${HEIGHT}, not the whole ${screen_width}x${screen_height} screen"
    convert "$shots/$1.png" -crop "${PW}x${PH}+${PX}+${PY}" +repage -filter Triangle \
        -resize '1000x700!' "$shots/$1-picture.png"
}

# A place on the picture (WxH+X+Y) where it is on the screen: a screen pixel
# shows the picture's pixel its left or top edge falls in.
on_screen() { # WxH+X+Y
    awk -v c="$1" -v pw=$PW -v ph=$PH -v px=$PX -v py=$PY '
        function up(v) { return v == int(v) ? v : int(v) + 1 }
        BEGIN {
            split(c, p, /[x+]/)
            x0 = up(p[3] * pw / 1000); x1 = up((p[3] + p[1]) * pw / 1000)
            y0 = up(p[4] * ph / 700); y1 = up((p[4] + p[2]) * ph / 700)
            printf "%dx%d+%d+%d\n", x1 - x0, y1 - y0, px + x0, py + y0 }'
}

# A 1000x700 picture as the game shows it on the whole screen.
screen_picture() { # picture out
    convert "$1" -filter Triangle -resize "${PW}x${PH}!" -background black -gravity northwest \
        -extent "${screen_width}x${screen_height}-${PX}-${PY}" "$2"
}

# Share of the pixels of a picture of the game's (a panel) that differ from
# what the shot shows at its place: small when the shot shows it there.
overlay_share() { # shot picture x y
    local place
    place=$(on_screen "$(identify -format '%wx%h' "$2")+$3+$4")
    convert "$shots/$1.png" \( "$2" -filter Triangle -resize "${place%%+*}!" \) \
        -geometry "+${place#*+}" -composite "$work/overlaid.png"
    differs "$1" "$work/overlaid.png" "$place" 10%
}

# Takes fullscreen shots until the screen shows the expected 1000x700
# picture over the crop (given on the picture), for at most about 20 seconds.
expect_picture() { # what shot expected crop fuzz max_percent
    local share tries=0 crop
    crop=$(on_screen "$4")
    screen_picture "$3" "$work/expected.png"
    while :; do
        sleep 0.3
        full_shot "$2"
        share=$(differs "$2" "$work/expected.png" "$crop" "$5")
        ((share <= $6)) && break
        ((++tries >= 60)) && fail "$1: $share% of the pixels differ from $3 (allowed $6%)"
    done
    echo "ok: $1 ($share% differ)"
}

# The bars beside the picture are black, all of them.
expect_bars() { # shot
    local left right
    left=$(convert "$shots/$1.png" -crop "${PX}x${screen_height}+0+0" -format '%[fx:maxima]' info:)
    right=$(convert "$shots/$1.png" -crop "${PX}x${screen_height}+$((PX + PW))+0" \
        -format '%[fx:maxima]' info:)
    [[ $left == 0 && $right == 0 ]] || fail "the bars beside the picture are not black ($left, $right)"
}

# The gold of the focus ring at a pixel of the picture (scaled twice, so
# near it rather than exactly it).
expect_ring() { # what shot x y
    local hex
    hex=$(convert "$shots/$2-picture.png" -format "%[hex:p{$3,$4}]" info: | cut -c1-6)
    local r=$((16#${hex:0:2} - 16#FF)) g=$((16#${hex:2:2} - 16#D3)) b=$((16#${hex:4:2} - 16#4A))
    ((r * r + g * g + b * b < 40 * 40)) ||
        fail "$1: no focus ring at $3,$4 of the picture (#$hex there)"
    echo "ok: $1 (#$hex)"
}

# Shares of pixels that differ by more than 10% between two shots' pictures.
changed() { # shot-a shot-b crop
    differs "$1-picture" "$shots/$2-picture.png" "$3" 10%
}

# ---- The first start, in a window: F11 once, and it is kept.
start_game
expect_like "title in a window" title-window "$res/Start.png" 1000x700+0+0 3% 1
xdotool key --window "$window" F11
for _ in $(seq 50); do
    grep -q '^Fullscreen=on$' "$work/game/Preferences.ini" && break
    sleep 0.1
done
grep -q '^Fullscreen=on$' "$work/game/Preferences.ini" || fail "F11 was not kept in Preferences.ini"
grep -q '^Language=zh$' "$work/game/Preferences.ini" || fail "keeping F11 lost the language"
echo "ok: F11 kept in Preferences.ini"
stop_game

# ---- The next start: fullscreen by itself, a pad alone from here on.
use_virtual_pad
start_game "$work/game" env LD_PRELOAD="$virtual_pad" ./tolvane-ultimate
expect_picture "title fullscreen" title "$res/Start.png" 1000x700+0+0 6% 1
expect_bars title
echo "ok: fullscreen ${screen_width}x${screen_height}, the picture ${PW}x${PH} at +${PX}+${PY}, black bars"

pad plug
sleep 0.5
grep -q "virtual pad: plugged in" "$work/game.log" || fail "no virtual pad"

# Up reaches the language button, A switches the title to English at once
# and again back; down and A start.
tap up
full_shot title-focus
expect_ring "the ring on the language button" title-focus 6 25
tap a
expect_picture "the title in English by A" title-english "$en/Start.png" 1000x700+0+0 6% 1
grep -q '^Language=en$' "$work/game/Preferences.ini" || fail "the language was not kept"
tap a
expect_picture "the title in Chinese again" title-chinese "$res/Start.png" 1000x700+0+0 6% 1
tap down
full_shot title-start
expect_ring "the ring on the start area" title-start 299 640
tap a
expect_picture "main menu by A" menu "$res/MainPage.png" 1000x700+0+0 6% 2

tap down
full_shot menu-focus
expect_ring "the ring on developer mode" menu-focus 687 560
tap up a
convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"
expect_picture "a game by A" lawn "$work/lawn.png" 1000x600+0+100 8% 5

# The stick held right moves the shooter from where it stood.
full_shot before-move
pad stick 30000 0
sleep 1
pad stick 0 0
sleep 0.3
full_shot after-move
moved=$(changed before-move after-move 120x120+290+290)
((moved >= 5)) || fail "the stick did not move the shooter ($moved%)"
echo "ok: the stick moved the shooter ($moved% of its old place changed)"

# A fires: the volleys cost sun, whose count shows it.
full_shot before-fire
tap a a a
full_shot after-fire
fired=$(changed before-fire after-fire 50x20+0+78)
((fired >= 5)) || fail "A did not fire (the sun count did not change)"
echo "ok: A fired ($fired% of the sun count changed)"

# Start pauses, B continues.
tap start
sleep 0.5
full_shot paused
share=$(overlay_share paused "$res/PauseBG.png" 300 300)
((share <= 10)) || fail "Start did not pause: $share% of the panel's place differs from the panel"
echo "ok: paused by Start ($share% differ)"
tap b
sleep 0.5
full_shot continued
still=$(changed paused continued 376x250+300+300)
((still >= 5)) || fail "B did not continue the game"
echo "ok: B continued the game"

# Back opens the almanac, whose question (the web page) B answers No; its
# first page then lies over the lawn, and B leaves it.
full_shot before-almanac
tap back
sleep 0.5
full_shot almanac-question
(($(changed before-almanac almanac-question 1000x700+0+0) >= 30)) || fail "Back asked nothing"
tap b
sleep 0.5
full_shot almanac
share=$(overlay_share almanac "$work/game/RESOURCE/IMG/IMG_Almanac/WF00.png" 130 70)
((share <= 10)) || fail "B did not answer No to the almanac's question ($share% differ)"
echo "ok: B answered No, the almanac's first page shows ($share% differ)"
tap b
sleep 0.5
full_shot almanac-left
share=$(overlay_share almanac-left "$work/game/RESOURCE/IMG/IMG_Almanac/WF00.png" 130 70)
((share > 10)) || fail "B did not leave the almanac"
echo "ok: B left the almanac"

# Played on, hands off, until a zombie crosses the lawn: the lost game's
# picture over the last frame, then the question.
for _ in $(seq 240); do
    sleep 0.5
    full_shot lost
    (($(overlay_share lost "$res/ZombiesWin.png" 200 100) <= 10)) && break
    alive
done
(($(overlay_share lost "$res/ZombiesWin.png" 200 100) <= 10)) || fail "the game was not lost"
expect_bars lost
echo "ok: the zombies won"
for _ in $(seq 40); do
    sleep 0.5
    full_shot question
    (($(changed lost question 1000x700+0+0) >= 30)) && break
done
(($(changed lost question 1000x700+0+0) >= 30)) || fail "no question after the lost game"
echo "ok: the question over the lost game"
# A answers Yes: this game ends with code 0 and starts a new one, which
# opens fullscreen as this one was left.
tap a
expect_clean_exit
window=$(timeout 20 xdotool search --sync --name '^Tolvane-Ultimate$' | head -n 1)
[[ -n "$window" ]] || fail "A did not start a new game"
restarted=$(xdotool getwindowpid "$window")
companions+=("$restarted")
expect_picture "the new game's title, fullscreen" restarted "$res/Start.png" 1000x700+0+0 6% 1
expect_bars restarted
kill "$restarted"
for _ in $(seq 100); do
    kill -0 "$restarted" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$restarted" 2>/dev/null && fail "the new game did not end when asked to"
echo "ok: from the title to a lost game fullscreen by pad alone; A answered Yes: a new game, fullscreen"

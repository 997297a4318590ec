#!/usr/bin/env bash
# End to end: the real game in a real window under Xvfb, driven by xdotool.
# Title -> click the start area -> menu -> click the start region -> the lawn,
# then closing the window asks whether to save and ends with exit code 0.
# Each step's screenshot is compared with the picture that step should show.
#
# usage: title_menu_game.sh GAME_DIR WORK_DIR SEND_CLOSE
set -euo pipefail

game_dir=$1
work=$2
send_close=$3
rm -rf "$work"
mkdir -p "$work/game"
cp "$game_dir/tolvane-ultimate" "$game_dir/Config.ini" "$work/game/"
ln -s "$game_dir/RESOURCE" "$work/game/RESOURCE"
shots="$work/shots"
mkdir -p "$shots"

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

(cd "$work/game" && SDL_AUDIODRIVER=dummy exec ./tolvane-ultimate >"$work/game.log" 2>&1) &
game=$!

window=$(timeout 20 xdotool search --sync --name '^Tolvane-Ultimate$' | head -n 1)
[[ -n "$window" ]] || { echo "no game window"; exit 1; }

# The screen as the player sees it, cut to the game window.
shot() { # name
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
}

# Share of pixels (in percent) that differ from the expected window picture
# by more than the fuzz, over the given crop of both.
differs() { # shot expected crop fuzz
    local pixels total
    convert "$shots/$1.png" -crop "$3" +repage "$work/a.png"
    convert "$2" -crop "$3" +repage "$work/b.png"
    pixels=$(compare -metric AE -fuzz "$4" "$work/a.png" "$work/b.png" null: 2>&1 || true)
    total=$(( $(echo "$3" | cut -dx -f1) * $(echo "$3" | cut -dx -f2 | cut -d+ -f1) ))
    echo $(( ${pixels%%.*} * 100 / total ))
}

# Takes screenshots until the window shows the expected picture (the first
# one waits for every picture to load), for at most 20 seconds.
expect_like() { # what shot expected crop fuzz max_percent
    local share tries=0
    while :; do
        sleep 0.3
        shot "$2"
        share=$(differs "$2" "$3" "$4" "$5")
        (( share <= $6 )) && break
        if (( ++tries >= 60 )); then
            echo "FAIL: $1: $share% of the pixels differ from $3 (allowed $6%)"
            exit 1
        fi
    done
    echo "ok: $1 ($share% differ)"
}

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
xdotool key --window "$window" Escape
status=0
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
wait "$game" || status=$?
game=
if (( status != 0 )); then
    echo "FAIL: the game ended with exit code $status"
    cat "$work/game.log"
    exit 1
fi
if ls "$work/game"/User_*.ini >/dev/null 2>&1; then
    echo "FAIL: answering No to the save question wrote progress files"
    exit 1
fi
echo "ok: closed with exit code 0 without saving"

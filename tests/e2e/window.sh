#!/usr/bin/env bash
# End to end: the game's window on a large screen under a window manager.
# The picture at its own size, in a window made larger (scaled, black bars)
# and fullscreen (F11); in each, a click on a region at the picture's own
# pixels is mapped through the scaling. Then the window destroyed from
# outside ends the game with code 0, saving nothing; and with no display to
# show it on the game says so and ends with a non-zero code.
#
# usage: window.sh GAME_DIR WORK_DIR
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
source "$(dirname "$0")/lib.sh"
make_game_copy
res="$work/game/RESOURCE/IMG/IMG_BACKGROUND"

# ---- no display: a clear message and a non-zero code, never a hidden game
for case in unset unreachable; do
    status=0
    if [[ $case == unset ]]; then
        (cd "$work/game" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
            SDL_AUDIODRIVER=dummy timeout 20 ./tolvane-ultimate) >"$work/nodisplay.log" 2>&1 ||
            status=$?
    else
        (cd "$work/game" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$(free_display)" \
            SDL_AUDIODRIVER=dummy timeout 20 ./tolvane-ultimate) >"$work/nodisplay.log" 2>&1 ||
            status=$?
    fi
    if (( status == 0 || status == 124 )) || ! grep -q "cannot open the game window" "$work/nodisplay.log"; then
        echo "FAIL: with the display $case the game ended with code $status:"
        cat "$work/nodisplay.log"
        exit 1
    fi
    echo "ok: display $case: code $status, $(head -n 1 "$work/nodisplay.log")"
done

start_xvfb 1920x1080x24
# Fullscreen is the window manager's to grant.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
companions+=($!)
sleep 0.5

start_game

# Where the picture stands in the window: its size and offset, as the game
# places it (proportions kept, in the middle).
placement() {
    geometry
    read -r PW PH PX PY < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        if (w * 700 > h * 1000) { pw = int(h * 1000 / 700); ph = h } else { pw = w; ph = int(w * 700 / 1000) }
        printf "%d %d %d %d\n", pw, ph, int((w - pw) / 2), int((h - ph) / 2) }')
}

# Moves the pointer to a picture pixel, wherever the picture stands, and
# clicks there.
click_at() { # x y
    placement
    local wx wy
    wx=$(awk -v x="$1" -v pw="$PW" -v px="$PX" 'BEGIN { printf "%d", px + (x + 0.5) * pw / 1000 }')
    wy=$(awk -v y="$2" -v ph="$PH" -v py="$PY" 'BEGIN { printf "%d", py + (y + 0.5) * ph / 700 }')
    xdotool mousemove --window "$window" "$wx" "$wy" click 1
}

# Until the window shows the picture where the game places it, with black
# bars around it, for at most 20 seconds. With top, the picture's rows above
# it (and the bars beside them) are left out of the comparison.
expect_shown() { # what shot picture fuzz max_percent [top]
    local share tries=0 from
    while :; do
        sleep 0.3
        shot "$2"
        placement
        convert "$3" -filter Triangle -resize "${PW}x${PH}!" -background black \
            -gravity northwest -extent "${WIDTH}x${HEIGHT}-${PX}-${PY}" "$work/expected.png"
        from=$(( PY + ${6:-0} * PH / 700 ))
        convert "$shots/$2.png" -crop "${WIDTH}x$((HEIGHT - from))+0+${from}" +repage "$work/a.png"
        convert "$work/expected.png" -crop "${WIDTH}x$((HEIGHT - from))+0+${from}" +repage \
            "$work/b.png"
        share=$(differs_files "$work/a.png" "$work/b.png" "$4")
        (( share <= $5 )) && break
        if (( ++tries >= 60 )); then
            echo "FAIL: $1: $share% of the pixels differ (allowed $5%)"
            exit 1
        fi
    done
    echo "ok: $1 in a ${WIDTH}x${HEIGHT} window, picture ${PW}x${PH} at +${PX}+${PY} ($share% differ)"
}

convert -size 1000x700 xc:black "$res/background1.jpg" -geometry +0+100 -composite "$work/lawn.png"

# At the picture's own size.
expect_shown "title at its own size" title "$res/Start.png" 3% 1
click_at 500 640
expect_shown "menu at its own size" menu "$res/MainPage.png" 3% 1

# A larger window: the picture scaled, black bars at the sides. The almanac
# region, clicked through the scaling, opens the almanac (decline the web
# page with Esc); its first page lies over the menu.
xdotool windowsize "$window" 1500 900
expect_shown "menu in a larger window" menu-larger "$res/MainPage.png" 10% 3
click_at 840 600
sleep 1
xdotool key --window "$window" Escape
sleep 0.5
click_at 100 100
alm="$work/game/RESOURCE/IMG/IMG_Almanac"
convert "$res/MainPage.png" "$alm/WF00.png" -geometry +130+70 -composite "$work/almanac.png"
expect_shown "almanac opened in a larger window" almanac-larger "$work/almanac.png" 10% 3
for _ in 1 2 3 4 5; do
    click_at 700 520
    sleep 0.3
done
click_at 100 100
sleep 0.3
click_at 120 100
expect_shown "menu again in a larger window" menu-again "$res/MainPage.png" 10% 3

# Fullscreen: the whole screen, the picture as large as it fits. The start
# region, clicked through the scaling, starts a game.
xdotool key --window "$window" F11
for _ in $(seq 50); do
    geometry
    (( WIDTH == 1920 && HEIGHT == 1080 )) && break
    sleep 0.1
done
(( WIDTH == 1920 && HEIGHT == 1080 )) || { echo "FAIL: F11 left the window ${WIDTH}x${HEIGHT}"; exit 1; }
expect_shown "menu in fullscreen" menu-fullscreen "$res/MainPage.png" 10% 3
click_at 700 170
expect_shown "lawn in fullscreen" lawn-fullscreen "$work/lawn.png" 12% 5 102

# Destroyed from outside (not asked to close): code 0, nothing saved.
xdotool windowclose "$window"
expect_clean_exit
if ls "$work/game"/User_*.ini >/dev/null 2>&1; then
    fail "a destroyed window wrote progress files"
fi
echo "ok: the window destroyed from outside ended the game with code 0: $(tail -n 1 "$work/game.log")"

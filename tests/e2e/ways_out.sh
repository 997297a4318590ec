#!/usr/bin/env bash
# End to end: every way out of the game, on every screen, ends the process
# with code 0 and leaves the five progress files whole: the old set when the
# player did not save, the new set when they did, never a mix, and nothing
# half-written beside them.
#
# The table: each screen (the title while its pictures still load and once
# they have, the menu, a start-up notice, the load question, the lawn, the
# pause panel, the almanac, the developer mode's editor, the wait after a
# lost game) left each way (the window closed answering No to the save
# question, closed answering Yes, destroyed from outside, SIGTERM), and a
# few Ctrl+C and hang-ups. Standard error must hold no std::terminate and no
# sanitizer report. Last, the display goes away under the game while its
# pictures load and in a game: Xlib then ends the process itself, with its
# own exit code 1, and that end must still be orderly. The game starts from a folder holding a saved set, so a
# game start asks whether to load it (answered No).
#
# usage: ways_out.sh GAME_DIR WORK_DIR SEND_CLOSE SLOW_PICTURES_LIBRARY [CASE...]
set -euo pipefail

game_dir=$(realpath "$1")
base=$2
send_close=$(realpath "$3")
slow_pictures=$(realpath "$4")
shift 4
work=$base
mkdir -p "$base"
source "$(dirname "$0")/lib.sh"
start_xvfb

old_set=(4321 77 2 3 4)
files=(User_Sun.ini User_KillNumber.ini User_PeaClass.ini User_CherryBomb.ini User_Life.ini)
# What the world holds on each screen when the player answers Yes: the
# shipped start values, or a sun of -1 after the lost game's last volley.
fresh_set=(200 0 0 0 5)
lost_set=(-1 0 0 0 5)

res_bg="$game_dir/RESOURCE/IMG/IMG_BACKGROUND"
convert -size 1000x700 xc:black "$res_bg/background1.jpg" -geometry +0+100 -composite \
    "$base/lawn.png"
convert "$res_bg/MainPage.png" "$game_dir/RESOURCE/IMG/IMG_Almanac/WF00.png" -geometry +130+70 \
    -composite "$base/almanac.png"
# An editor that stays open until the test is over.
mkdir -p "$base/bin"
printf '#!/bin/sh\nexec sleep 60\n' >"$base/bin/xdg-open"
chmod +x "$base/bin/xdg-open"

fail() {
    echo "FAIL: $case: $*"
    [[ -f "$work/game.log" ]] && sed 's/^/    /' "$work/game.log"
    exit 1
}

to_menu() {
    expect_like "$case: title" title "$res_bg/Start.png" 1000x700+0+0 3% 1
    click 500 640 0
}

to_lawn() {
    to_menu
    expect_like "$case: menu" menu "$res_bg/MainPage.png" 1000x700+0+0 3% 1
    click 700 170 0
    sleep 1
    key Escape 0 # the saved set is not loaded
    expect_like "$case: lawn" lawn "$base/lawn.png" 1000x600+0+100 8% 5
}

# Brings the game to the screen named by $state.
reach() {
    case $state in
    loading | title) expect_like "$case: title" title "$res_bg/Start.png" 1000x700+0+0 3% 1 ;;&
    title) sleep 2 ;; # every picture has loaded by now
    loading) ;;
    menu)
        to_menu
        expect_like "$case: menu" menu "$res_bg/MainPage.png" 1000x700+0+0 3% 1
        ;;
    notice)
        to_menu
        sleep 1
        shot notice
        (($(differs notice "$res_bg/MainPage.png" 1000x700+0+0 3%) > 20)) ||
            fail "no notice over the menu"
        ;;
    question)
        to_menu
        expect_like "$case: menu" menu "$res_bg/MainPage.png" 1000x700+0+0 3% 1
        click 700 170 0
        sleep 1
        shot question
        (($(differs question "$res_bg/MainPage.png" 1000x700+0+0 3%) > 20)) ||
            fail "no load question over the menu"
        ;;
    game) to_lawn ;;
    pause)
        to_lawn
        xdotool mousemove --window "$window" 100 100
        shot before-panel
        convert "$shots/before-panel.png" "$res_bg/PauseBG.png" -geometry +300+300 -composite \
            "$work/paused.png"
        key e 0
        expect_like "$case: pause panel" paused "$work/paused.png" 376x250+300+300 8% 3
        ;;
    almanac)
        to_menu
        expect_like "$case: menu" menu "$res_bg/MainPage.png" 1000x700+0+0 3% 1
        click 840 600 0
        sleep 1
        key Escape 0 # no manual
        sleep 0.5
        xdotool mousemove --window "$window" 100 100
        expect_like "$case: almanac" almanac "$base/almanac.png" 1000x700+0+0 3% 1
        ;;
    editor)
        to_menu
        expect_like "$case: menu" menu "$res_bg/MainPage.png" 1000x700+0+0 3% 1
        click 740 560 0
        sleep 1
        key Return 0 # the hint
        sleep 1
        pgrep -f "sleep 60" >/dev/null || fail "the editor did not start"
        ;;
    gameover)
        # The wait after a lost game lasts five seconds: the way out must
        # come well inside it, so the lost game is shown by what a Yes then
        # saves (a sun of -1), not by a screenshot.
        to_lawn
        key j 0 # the last sun
        sleep 1
        ;;
    esac
}

# Leaves the game by $way.
leave() {
    case $way in
    no | yes)
        "$send_close" "$window"
        sleep 1
        # A question or notice that was up takes the close as No; the save
        # question follows it.
        if [[ $way == no ]]; then
            key Escape 0
        else
            key Return 0 # save
            sleep 1
            key Return 0 # saved
        fi
        ;;
    destroy) xdotool windowclose "$window" 2>/dev/null || true ;;
    term) kill -TERM "$game" ;;
    int) kill -INT "$game" ;;
    hup) kill -HUP "$game" ;;
    display)
        kill "$xvfb"
        wait "$xvfb" 2>/dev/null || true
        xvfb=
        ;;
    esac
}

check_end() {
    local status=0 waited=0
    while kill -0 "$game" 2>/dev/null; do
        ((++waited <= 100)) || fail "the game runs on 10 s after it was left"
        sleep 0.1
    done
    wait "$game" || status=$?
    game=
    # Xlib's end when the display goes away is exit(1), of its choosing.
    ((status == 0)) || [[ $status == 1 && $way == display ]] || fail "exit code $status"
    if grep -E "terminate called|AddressSanitizer|LeakSanitizer|runtime error" "$work/game.log"; then
        fail "an abnormal end on standard error"
    fi
    local expected=("${old_set[@]}")
    if [[ $way == yes ]]; then
        expected=("${fresh_set[@]}")
        [[ $state == gameover ]] && expected=("${lost_set[@]}")
    fi
    local i
    for i in "${!files[@]}"; do
        local value
        value=$(cat "$work/game/${files[$i]}" 2>/dev/null || echo missing)
        [[ "$value" == "${expected[$i]}" ]] ||
            fail "${files[$i]} holds $value, expected ${expected[$i]} (set: ${expected[*]})"
    done
    local left
    left=$(cd "$work/game" && ls -A | grep -vxE 'tolvane-ultimate|Config.ini|RESOURCE|User_(Sun|KillNumber|PeaClass|CherryBomb|Life)\.ini' || true)
    [[ -z "$left" ]] || fail "left behind: $left"
    echo "ok: $case: exit code $status, $([[ $way == yes ]] && echo new || echo old) set whole"
}

run_case() { # state way
    state=$1
    way=$2
    case="$state-$way"
    work="$base/$case"
    make_game_copy
    write_save "$work/game" "${old_set[@]}"
    case $state in
    notice) sed -i '2s/^[0-9]*/abc/' "$work/game/Config.ini" ;; # a settings line to name
    gameover) sed -i '8s/^[0-9]*/0/' "$work/game/Config.ini" ;;  # one volley loses
    esac
    if [[ $state == loading ]]; then
        LD_PRELOAD=$slow_pictures SLOW_PICTURES_MS=60 ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 \
            start_game
    elif [[ $state == editor ]]; then
        PATH="$base/bin:$PATH" start_game
    else
        start_game
    fi
    reach
    leave
    check_end
    pkill -f "^sleep 60$" 2>/dev/null || true
    [[ -n "$xvfb" ]] || start_xvfb
}

cases=("$@")
if ((${#cases[@]} == 0)); then
    for state in loading title menu notice question game pause almanac editor gameover; do
        for way in no yes destroy term; do
            cases+=("$state-$way")
        done
    done
    cases+=(title-int game-int pause-hup loading-display game-display)
fi
for c in "${cases[@]}"; do
    run_case "${c%-*}" "${c##*-}"
done
echo "ok: ${#cases[@]} ways out, each with an orderly end and a whole set of saves"

#!/usr/bin/env bash
# End to end: the game speaks the desktop's language. With LANG=en_US.UTF-8
# (and no LANGUAGE or LC_ALL to override it) and no Preferences.ini, the
# title, the menu, the almanac's question and page, a broken save's notice,
# the load question and the pause panel come up in English: the worded
# screens are the English pictures, the dialogs differ from the Chinese
# ones. The title's language button turns the game Chinese at once, and a
# restart under the same English desktop stays Chinese. With
# LANG=zh_CN.UTF-8 and a fresh folder the screens are the Chinese ones.
#
# usage: languages.sh GAME_DIR WORK_DIR
set -euo pipefail

game_dir=$(realpath "$1")
work=$2
source "$(dirname "$0")/lib.sh"
make_game_copy
start_xvfb

zh="$work/game/RESOURCE/IMG"
en="$work/game/RESOURCE/lang/en/IMG"
[[ -f "$en/IMG_BACKGROUND/Start.png" ]] || fail "no English pictures under $en"

# The game under a desktop language; SDL reads the locale from the
# environment, so the locale need not be installed.
start_in() { # LANG value
    start_game "$work/game" env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "LANG=$1" ./tolvane-ultimate
}

# A save whose sun cannot be read: starting a game names the file in a
# notice, then asks whether to load the rest.
broken_save() {
    write_save "$work/game" 500 78 0 2 3
    printf 'sunny' >"$work/game/User_Sun.ini"
}

# Asserts that a shot is not like a picture over a crop (the other
# language's): more than min_percent of its pixels differ.
expect_unlike_picture() { # what shot picture crop min_percent
    local share
    share=$(differs "$2" "$3" "$4" 3%)
    ((share > $5)) || fail "$1: only $share% of the pixels differ from $3"
    echo "ok: $1 ($share% differ)"
}

# Plays the same steps in the running game, taking shots with the prefix:
# title, menu, the almanac's question and first page, the broken save's
# notice, the load question, the pause panel. pictures is the picture tree of
# the language expected.
walk_through() { # prefix pictures
    local p=$1 img=$2
    expect_like "$p title" "$p-title" "$img/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
    xdotool mousemove --window "$window" 500 640 click 1
    expect_like "$p menu" "$p-menu" "$img/IMG_BACKGROUND/MainPage.png" 1000x700+0+0 3% 1
    click 840 600
    shot "$p-almanac-question"
    key Escape 0.5
    xdotool mousemove --window "$window" 100 100
    convert "$img/IMG_BACKGROUND/MainPage.png" "$img/IMG_Almanac/WF00.png" -geometry +130+70 \
        -composite "$work/$p-almanac.png"
    expect_like "$p almanac page" "$p-almanac" "$work/$p-almanac.png" 1000x700+0+0 3% 1
    leaf_through_almanac
    expect_like "$p menu again" "$p-menu" "$img/IMG_BACKGROUND/MainPage.png" 1000x700+0+0 3% 1
    xdotool mousemove --window "$window" 700 170 click 1
    sleep 1.5
    shot "$p-notice"
    key Return 1
    shot "$p-load-question"
    key Escape 1
    key e 0.5
    xdotool mousemove --window "$window" 100 100
    shot "$p-before-panel"
    convert "$shots/$p-before-panel.png" "$img/IMG_BACKGROUND/PauseBG.png" -geometry +300+300 \
        -composite "$work/$p-paused.png"
    expect_like "$p pause panel" "$p-paused" "$work/$p-paused.png" 376x250+300+300 6% 3
    alive
    stop_game
}

# English from the desktop, and not the Chinese pictures.
broken_save
start_in en_US.UTF-8
walk_through en "$en"
# The start button, the start board: the words differ, the rest is alike.
expect_unlike_picture "the English start button is not the Chinese one" en-title \
    "$zh/IMG_BACKGROUND/Start.png" 379x59+305+614 10
expect_unlike_picture "the English start board is not the Chinese one" en-menu \
    "$zh/IMG_BACKGROUND/MainPage.png" 394x131+501+106 10
# A problem with a file goes to standard error too, in the words shown.
grep -q "The save file User_Sun.ini is damaged" "$work/game.log" ||
    fail "the broken save's notice is not in English"
[[ ! -e "$work/game/Preferences.ini" ]] || fail "a language the player never chose was written down"

# The language button: Chinese at once, written down, and kept by a restart
# although the desktop still asks for English.
start_in en_US.UTF-8
expect_like "English title again" en-title "$en/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
click 60 25
expect_like "Chinese at once" switched "$zh/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
grep -qx 'Language=zh' "$work/game/Preferences.ini" ||
    fail "Preferences.ini does not keep Chinese: $(cat "$work/game/Preferences.ini" 2>&1)"
stop_game
start_in en_US.UTF-8
expect_like "Chinese after a restart" restarted "$zh/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1
stop_game
echo "ok: the language button switches at once and the choice survives a restart"

# A Chinese desktop and no choice made: today's screens, and dialogs that
# differ from the English ones where they stand.
rm "$work/game/Preferences.ini"
broken_save
start_in zh_CN.UTF-8
walk_through zh "$zh"
for dialog in almanac-question notice load-question; do
    # The row of the dialog's first line of text, across the window's middle:
    # the words are what differs there (the English panel, with its Yes and
    # No, was looked at on the screenshots).
    share=$(differs "en-$dialog" "$shots/zh-$dialog.png" 400x30+300+325 3%)
    ((share > 5)) || fail "the $dialog reads alike in English and Chinese ($share% differ)"
    # Whatever the language, it is a dialog: the menu or the lawn is dimmed.
    expect_unlike_picture "the English $dialog is a dialog over the screen" "en-$dialog" \
        "$zh/IMG_BACKGROUND/MainPage.png" 1000x700+0+0 20
done
echo "ok: English from an English desktop, Chinese from a Chinese one"

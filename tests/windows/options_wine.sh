#!/usr/bin/env bash
# The options screen of the Windows game under Wine and Xvfb, heard at Wine's
# ALSA output (a file here):
#   options_wine.sh GAME-FOLDER WORK-FOLDER SOUND-LEVELS
# O opens the screen on the title; Left lowers the music by ten a press and
# the title's music falls with it, to silence at 0, while an effect still
# sounds (the effects' level changed). Fire is bound to Space and the
# language switched; Esc leaves for the title. Preferences.ini keeps every
# choice, and in the game that follows Space fires the volleys while the
# music stays silent. Screenshots of the screen in both languages are kept.
set -euo pipefail
game_dir="$(realpath "$1")"
work="$(realpath -m "$2")"
levels="$(realpath "$3")"
rm -rf "$work"
mkdir -p "$work/game"
source "$(dirname "$0")/lib.sh"
start_wine_session

# The game's program and settings copied, its pictures and sounds linked:
# whatever it writes stays in the scratch folder.
game="$work/game"
cp "$game_dir/Tolvane-Ultimate.exe" "$game_dir/Config.ini" "$game/"
ln -s "$game_dir/RESOURCE" "$game/RESOURCE"
res="$game/RESOURCE/IMG"
# Wine's desktop speaks English, which a first start would choose: the game
# starts in Chinese, as the player chose it before.
printf 'Language=zh\r\n' >"$game/Preferences.ini"

# The game's window alone, as the player sees it.
wshot() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        "$shots/$1.png"
}
# Share of pixels (in percent) that differ by more than 8% between a shot and
# a picture of the window's size, over a crop of both.
differs() { # shot picture crop
    convert "$shots/$1.png" -crop "$3" +repage "$work/a.png"
    convert "$2" -crop "$3" +repage "$work/b.png"
    local pixels total
    pixels=$(compare -metric AE -fuzz 8% "$work/a.png" "$work/b.png" null: 2>&1 || true)
    total=$(identify -format '%w %h' "$work/a.png" | awk '{ print $1 * $2 }')
    awk -v p="${pixels%% *}" -v t="$total" 'BEGIN { printf "%d\n", p * 100 / t }'
}
# A key lost on the way shows in the checks after it.
key() { # key [seconds]
    xdotool key --window "$window" "$1" 2>/dev/null || true
    sleep "${2:-0.7}"
}
keys() { # seconds key...
    local delay=$1 k
    shift
    for k in "$@"; do
        key "$k" "$delay"
    done
}
# The sound written while waiting the seconds (Wine's output is not paced in
# real time: more or less than the seconds' worth, but all of it made then).
listen() { # name seconds -> sets heard
    local from
    from=$(size)
    sleep "$2"
    heard=$("$levels" "$sound" "$from" "$(size)")
    echo "$1: $heard"
}
dbfs() { echo "$heard" | tr ' ' '\n' | grep -A1 -x rms_dbfs | tail -n 1; }

(cd "$game" && wine Tolvane-Ultimate.exe >"$work/game.log" 2>&1; echo $? >"$work/game.code") &
window="$(window_of)"
sleep 4
wshot title
# The two titles differ in their words only: nearer the Chinese one.
share=$(differs title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0)
en_share=$(differs title "$res/../lang/en/IMG/IMG_BACKGROUND/Start.png" 1000x700+0+0)
((share < 5 && share < en_share)) ||
    fail "no Chinese title screen ($share% differ, $en_share% from the English)"

listen "music at 100" 3
at100=$(dbfs)
[[ $at100 != "-200.0" ]] || fail "the title's music is silent"
key o 1.5
wshot options-zh
share=$(differs options-zh "$res/IMG_BACKGROUND/Start.png" 720x662+140+8)
((share > 50)) || fail "O on the title shows no options panel ($share% differ)"
echo "ok: O opened the options ($share% of the panel's place differs from the title)"

keys 0.3 Left Left Left Left Left
sleep 0.5
listen "music at 50" 3
at50=$(dbfs)
keys 0.3 Left Left Left Left Left
sleep 1
listen "music at 0" 2
at0=$(dbfs)
[[ $at0 == "-200.0" ]] || fail "the music still sounds at level 0 ($at0 dBFS)"
# 50 is a quarter of the amplitude: 12 dB below 100, give or take the music's
# own changes from one stretch to the next.
drop=$(awk -v a="$at100" -v b="$at50" 'BEGIN { printf "%.1f", a - b }')
awk -v d="$drop" 'BEGIN { exit !(d > 8 && d < 16) }' ||
    fail "the music at 50 is $drop dB below 100, not about 12"
echo "ok: the music at 100, 50 and 0: $at100, $at50, $at0 dBFS ($drop dB from 100 to 50)"

# The effects' row: a step down plays an effect, heard over the silent music.
from=$(size)
keys 0.3 Down Left
sleep 1.5
heard=$("$levels" "$sound" "$from" "$(size)")
echo "effects at 90, music at 0: $heard"
effect=$(dbfs)
[[ $effect != "-200.0" ]] || fail "no effect sounds when the effects level changes"
echo "ok: an effect sounds while the music is silent ($effect dBFS)"

# Fire (seven rows below the effects) to Space, then the language (five rows
# above Fire) to English.
keys 0.3 Down Down Down Down Down Down Down Return space
wshot options-bound
keys 0.3 Up Up Up Up Up Right
# The worded pictures of the other language load first (seconds under Wine),
# then the file is written and the panel drawn again.
prefs="$game/Preferences.ini"
took=0
until tr -d '\r' <"$prefs" | grep -qx Language=en; do
    ((took++ < 60)) || fail "Right on the language row switched no language: $(cat "$prefs")"
    sleep 0.5
done
echo "the language switched in about $((took / 2)) s"
sleep 1
wshot options-en
share=$(differs options-en "$shots/options-bound.png" 720x662+140+8)
((share > 1)) || fail "the language switch left the options panel as it was"
echo "ok: the panel in English ($share% differs from the Chinese)"
key Escape 1.5
wshot title-again
share=$(differs title-again "$res/../lang/en/IMG/IMG_BACKGROUND/Start.png" 1000x700+0+0)
zh_share=$(differs title-again "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0)
((share < 5 && share < zh_share)) ||
    fail "Esc did not leave for the title in English ($share% differ, $zh_share% from the Chinese)"
echo "ok: the title again, in English ($share% differ, $zh_share% from the Chinese)"

for line in MusicVolume=0 EffectsVolume=90 Fire=Space Language=en; do
    tr -d '\r' <"$prefs" | grep -qx "$line" || fail "Preferences.ini lacks $line: $(cat "$prefs")"
done
echo "ok: Preferences.ini keeps $(grep -c = "$prefs") choices"

# A game: the music stays silent; Space fires, J does not.
key Return 1.5
xdotool mousemove --window "$window" 700 170 click 1
sleep 2.5
listen "a game with the music at 0" 2
[[ $(dbfs) == "-200.0" ]] || fail "the game's music sounds at level 0 ($(dbfs) dBFS)"
# A volley costs sun and nothing else changes the HUD's sun count before a
# kill, so the count tells whether a key fired: J, no longer Fire, leaves it;
# Space changes it.
sun=90x22+30+75
wshot before-j
for _ in $(seq 4); do key j 0.25; done
wshot after-j
j_share=$(differs after-j "$shots/before-j.png" $sun)
((j_share == 0)) || fail "J still fires after Fire was bound to Space (the sun count changed)"
fired=0
for _ in $(seq 5); do
    key space 0.4
    wshot volleys
    share=$(differs volleys "$shots/after-j.png" $sun)
    if ((share > 0)); then
        fired=1
        break
    fi
done
((fired)) || fail "Space fires no volley after binding (the sun count stayed as it was)"
echo "ok: Space fires the volleys (the sun count changed, $share% of its box), J does not"
listen "volleys with the music at 0" 3
# The player logs off: the game ends at once, with code 0.
wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 1 50); do
    [[ -f "$work/game.code" ]] && break
    sleep 0.2
done
[[ "$(cat "$work/game.code" 2>/dev/null)" == "0" ]] || fail "logging off did not end the game with code 0"
echo "music 100 / 50 / 0: $at100 / $at50 / $at0 dBFS; an effect at music 0: $effect dBFS"
echo "PASS"

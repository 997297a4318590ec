#!/usr/bin/env bash
# End to end: the options screen in the real game under Xvfb, heard through
# SDL's disk audio driver. O opens it on the title; Left lowers the music by
# ten a press, and the title's music falls with it, to silence at 0, while an
# effect still sounds (the effects' level changed); Fire is bound to Space
# and the language switched; Esc leaves for the title as it was. The file
# keeps every choice, and in the game that follows Space fires the volleys
# while the music stays silent. Screenshots of the screen in both languages
# are kept in the shots folder.
#
# usage: options.sh GAME_DIR WORK_DIR SOUND_LEVELS
set -euo pipefail

game_dir=$(realpath "$1")
work=$(realpath -m "$2")
levels=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
make_game_copy
# Faster zombies and a save with lives to spare, as the played game has.
sed -i '22s/^[0-9]*/12/; 23s/^[0-9]*/10/; 24s/^[0-9]*/14/' "$work/game/Config.ini"
write_save "$work/game" 900 118 0 3 100000
raw="$work/out.raw"
start_xvfb

dbfs() { field "$heard" rms_dbfs; }

res="$work/game/RESOURCE/IMG"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw start_game
expect_like "title screen" title "$res/IMG_BACKGROUND/Start.png" 1000x700+0+0 3% 1

listen "music at 100" 3
at100=$(dbfs)
key o 1
shot options-zh
# Differs from the title where the panel lies: the screen is open.
share=$(differs options-zh "$res/IMG_BACKGROUND/Start.png" 720x662+140+8 8%)
((share > 50)) || fail "O on the title shows no options panel ($share% differ)"
echo "ok: O opened the options ($share% of the panel's place differs from the title)"

keys 0.3 Left Left Left Left Left
sleep 0.5
listen "music at 50" 3
at50=$(dbfs)
keys 0.3 Left Left Left Left Left
sleep 0.5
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
from=$(mark)
keys 0.3 Down Left
sleep 1
heard=$(stretch "$from" "$(mark)")
echo "effects at 90, music at 0: $heard"
[[ $(dbfs) != "-200.0" ]] || fail "no effect sounds when the effects level changes"
echo "ok: an effect sounds while the music is silent"

# Fire (the eighth row) to Space, then the language (the fourth) to English.
keys 0.3 Down Down Down Down Down Down Down Return space
shot options-bound
keys 0.3 Up Up Up Up Up Right
sleep 1
shot options-en
share=$(differs options-en "$work/shots/options-bound.png" 720x662+140+8 8%)
((share > 1)) || fail "the language switch left the options panel as it was"
echo "ok: the panel in English ($share% differs from the Chinese)"
key Escape 1
expect_like "the title again, in English" title-again "$res/../lang/en/IMG/IMG_BACKGROUND/Start.png" \
    1000x700+0+0 3% 1

prefs="$work/game/Preferences.ini"
for line in MusicVolume=0 EffectsVolume=90 Fire=Space Language=en; do
    grep -qx "$line" "$prefs" || fail "Preferences.ini lacks $line: $(cat "$prefs")"
done
echo "ok: Preferences.ini keeps $(grep -c = "$prefs") choices"

# A game: the music stays silent; Space fires, J does not.
key Return 1
click 700 170
key Return 1 # take over the save
sleep 1
listen "a game with the music at 0" 2
[[ $(dbfs) == "-200.0" ]] || fail "the game's music sounds at level 0 ($(dbfs) dBFS)"
# A volley costs sun and nothing else changes the HUD's sun count before a
# kill, so the count tells whether a key fired: J, no longer Fire, leaves it;
# Space changes it.
sun=90x22+30+75
shot before-j
for _ in $(seq 4); do key j 0.25; done
shot after-j
j_share=$(differs after-j "$shots/before-j.png" $sun 8%)
((j_share == 0)) || fail "J still fires after Fire was bound to Space (the sun count changed)"
fired=0
for _ in $(seq 5); do
    key space 0.4
    shot volleys
    share=$(differs volleys "$shots/after-j.png" $sun 8%)
    if ((share > 0)); then
        fired=1
        break
    fi
done
((fired)) || fail "Space fires no volley after binding (the sun count stayed as it was)"
echo "ok: Space fires the volleys (the sun count changed, $share% of its box), J does not"
listen "volleys with the music at 0" 3
echo "music 100 / 50 / 0: $at100 / $at50 / $at0 dBFS"
stop_game

#!/usr/bin/env bash
# End to end: what the real game sounds like, through SDL's disk audio driver,
# which writes the mixed output to a file in real time. The title screen and
# the game sound; the pause screen is silent; after continuing the music is
# back, with no gap and no click anywhere; F9 silences it and brings it back.
# Then, without a usable audio driver, the game still runs and says so once
# on stderr.
#
# usage: sound.sh GAME_DIR WORK_DIR SOUND_LEVELS [PLAY_SECONDS]
# PLAY_SECONDS (default 8) is how long the game plays before the pause.
set -euo pipefail

game_dir=$(realpath "$1")
work=$(realpath -m "$2")
levels=$(realpath "$3")
play_seconds=${4:-8}
source "$(dirname "$0")/lib.sh"
make_game_copy
# Enough lives that zombies at the edge never end a long run.
sed -i '/lives at the start/s/^[0-9]*/99/' "$work/game/Config.ini"
raw="$work/out.raw"
start_xvfb

# The music's own steps: the largest jump between neighbouring samples in
# the track itself, at the level the mixer plays it (a half).
own_jump() { # track
    local jump
    jump=$(field "$("$levels" --mp3 "$work/game/RESOURCE/SND/$1")" max_jump)
    echo $((jump / 2 + 2))
}

expect_sounding() { # name
    local silence jump
    silence=$(field "$heard" longest_silence_ms)
    jump=$(field "$heard" max_jump)
    if [[ $(field "$heard" rms_dbfs | cut -d. -f1) -lt -40 ]]; then
        echo "FAIL: $1 is silent"
        exit 1
    fi
    if [[ ${silence%.*} -ge 5 ]]; then
        echo "FAIL: $1 falls silent for $silence ms"
        exit 1
    fi
    if ((jump > $2)); then
        echo "FAIL: $1 jumps by $jump between two samples; the music itself by at most $2"
        exit 1
    fi
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw start_game
theme_jump=$(own_jump MainTheme.mp3)
game_jump=$(own_jump 开始.mp3)

sleep 2
listen "title screen" 2
expect_sounding "the title screen" "$theme_jump"

xdotool mousemove --window "$window" 500 640 click 1
sleep 1
xdotool mousemove --window "$window" 700 170 click 1
sleep 1
listen "in play" "$play_seconds"
expect_sounding "the game" "$game_jump"

# E pauses; the pause screen holds the music.
paused_from=$(mark)
sleep 0.5
xdotool key --window "$window" e
sleep 1
listen "paused" 2
if [[ $(field "$heard" rms_dbfs) != "-200.0" ]]; then
    echo "FAIL: the music goes on while the pause screen shows"
    exit 1
fi

# Continue: the music comes back where it stopped.
xdotool mousemove --window "$window" 400 500 click 1
sleep 1
listen "continued" 2
expect_sounding "the game after continuing" "$game_jump"

# Where it stopped and where it came back, the music fades rather than steps.
heard=$(stretch "$paused_from" "$(mark)")
echo "pause and continue: $heard"
if [[ $(field "$heard" edges) != 2 ]]; then
    echo "FAIL: the music should stop once and start once"
    exit 1
fi
if (($(field "$heard" edge_ratio | tr -d .) > 100)); then
    echo "FAIL: the music clicks where the pause stops or continues it"
    exit 1
fi
echo "ok: music on the title, in play and after continuing; silence while paused"

# F9 turns the sound off in the middle of play, and on again.
xdotool key --window "$window" F9
sleep 0.5
listen "sound off by F9" 2
if [[ $(field "$heard" rms_dbfs) != "-200.0" ]]; then
    echo "FAIL: the game still sounds after F9 turned the sound off"
    exit 1
fi
xdotool key --window "$window" F9
sleep 0.5
listen "sound on again by F9" 2
expect_sounding "the game after F9 turned the sound on" "$game_jump"
echo "the music's own largest steps: title $theme_jump, game $game_jump"
echo "game resident memory with music playing: $(grep VmRSS "/proc/$game/status" | tr -s ' \t' ' ')"
stop_game

# No usable audio driver, or a sound card that is not there: the game runs
# on in silence and says so in one line.
for setting in SDL_AUDIODRIVER=no-such-driver "SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard"; do
    eval "$setting start_game"
    xdotool mousemove --window "$window" 500 640 click 1
    sleep 1
    xdotool mousemove --window "$window" 700 170 click 1
    sleep 2
    kill -0 "$game" 2>/dev/null || { echo "FAIL: the game ended without sound ($setting)"; exit 1; }
    stop_game
    if [[ $(wc -l <"$work/game.log") != 1 ]] || ! grep -q "no sound" "$work/game.log"; then
        echo "FAIL: without sound ($setting) the game should say so in one line; it said:"
        cat "$work/game.log"
        exit 1
    fi
    echo "ok: $setting: $(cat "$work/game.log")"
done

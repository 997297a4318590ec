#!/usr/bin/env bash
# End to end: the sound device goes away under the real game, and another
# takes its place. SDL's disk audio driver writes the game's output to a file
# in real time; a limit on the size of files the game may write makes a
# write fail after a few seconds, which SDL takes for a device that is gone,
# as it would for a headset pulled out. By then the device's file name leads
# to a new file, the next device. The game must go on, open the default
# device again at once, and the music must sound there; standard error says
# once that the sound went and once that it is back.
#
# usage: sound_device.sh GAME_DIR WORK_DIR SOUND_LEVELS
set -euo pipefail

game_dir=$(realpath "$1")
work=$(realpath -m "$2")
levels=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
make_game_copy
start_xvfb

# The first device's file, then the second's.
first="$work/first.raw"
second="$work/second.raw"
ln -s "$first" "$work/out.raw"
limit_kib=1024 # about six seconds of 44.1 kHz 16-bit stereo

# A write past the limit fails with EFBIG instead of ending the process,
# when the signal for it is ignored; an ignored signal stays ignored across
# exec, so the game itself needs nothing for it.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" \
    start_game "$work/game" bash -c "trap '' XFSZ; ulimit -f $limit_kib; exec ./tolvane-ultimate"

alive() {
    kill -0 "$game" 2>/dev/null || { echo "FAIL: the game ended"; cat "$work/game.log"; exit 1; }
}
sounding() { # file what
    local heard
    heard=$("$levels" "$1")
    echo "$2: $heard"
    if [[ $(field "$heard" rms_dbfs | cut -d. -f1) -lt -40 ]]; then
        echo "FAIL: $2 is silent"
        exit 1
    fi
}

sleep 2
alive
ln -sfn "$second" "$work/out.raw"

# The first device fails at its limit; the game says so and opens the next.
for _ in $(seq 150); do
    grep -q "sound device went away" "$work/game.log" && break
    sleep 0.1
done
grep -q "sound device went away" "$work/game.log" || {
    echo "FAIL: the first device never went away"
    cat "$work/game.log"
    exit 1
}
sleep 3
alive
[[ $(stat -c %s "$first") -eq $((limit_kib * 1024)) ]] ||
    echo "note: the first device's file holds $(stat -c %s "$first") bytes"
sounding "$first" "the first device"
[[ -s "$second" ]] || { echo "FAIL: nothing reached the second device"; exit 1; }
sounding "$second" "the second device"
grep -q "sound is back" "$work/game.log" || {
    echo "FAIL: the game did not say the sound is back"
    cat "$work/game.log"
    exit 1
}
lines=$(grep -c "Tolvane-Ultimate: " "$work/game.log" || true)
((lines == 2)) || {
    echo "FAIL: $lines lines on standard error, expected two"
    cat "$work/game.log"
    exit 1
}

kill -TERM "$game"
expect_clean_exit
echo "ok: the sound device went away, the game opened the next one and played on: $(tr '\n' ' ' <"$work/game.log")"

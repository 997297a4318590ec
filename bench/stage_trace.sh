#!/usr/bin/env bash
# Passes around the stage step at 400 kills, where the game opens the water
# track in the middle of play: the stage pass against the median pass, with
# the shipped frame delay and with none (the game's own work alone). Runs the
# game's code on the SDL backend under its own Xvfb, sound through SDL's
# disk driver so that the tracks are really decoded and mixed.
#
# usage: bench/stage_trace.sh [BUILD_DIR] [PASSES]
set -euo pipefail
build=$(cd "${1:-build-test}" && pwd)
passes=${2:-400}
trace="$build/bench/window/stage_trace"
[[ -x "$trace" ]] || { echo "missing $trace: build first" >&2; exit 1; }
work=$(mktemp -d)
source "$(dirname "$0")/../tests/e2e/lib.sh"
remove_work=1
cp "$build/game/Config.ini" "$work/"
ln -s "$build/game/RESOURCE" "$work/RESOURCE"
start_xvfb
for mode in delay nodelay; do
    (cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$trace" "$passes" \
        $([[ $mode == nodelay ]] && echo nodelay) >"$work/$mode.txt" 2>"$work/$mode.err") || {
        cat "$work/$mode.err"
        exit 1
    }
    echo "$mode: $(tail -n 1 "$work/$mode.txt")"
done

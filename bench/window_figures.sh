#!/usr/bin/env bash
# The window's figures, each against its reference in the same run, the two
# taken in turn so that a busy machine slows both alike:
#   present   the game's flush of a 1000 x 700 picture at its own size, against
#             a minimal SDL program presenting its window surface (and, for
#             comparison, through SDL's renderer and a texture); the scaled
#             paths in a 1920 x 1080 window
#   start-up  exec to the first title frame, against a minimal SDL program
#             that opens the same window and shows one picture
#   lawn      passes per second at the shipped 20 ms frame delay, processor
#             use and resident memory, on the lawn of a started game
# Runs the real programs under its own Xvfb. Needs a build with the game's
# assets (scripts/test or scripts/play make one).
#
# usage: bench/window_figures.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail

build=$(cd "${1:-build-test}" && pwd)
rounds=${2:-9}
probe="$build/bench/window/present_probe"
minimal="$build/bench/window/minimal_window"
shim="$build/bench/window/libframe_probe.so"
for file in "$probe" "$minimal" "$shim" "$build/game/tolvane-ultimate"; do
    [[ -e "$file" ]] || { echo "missing $file: build first" >&2; exit 1; }
done
work=$(mktemp -d)
game_dir="$build/game"
source "$(dirname "$0")/../tests/e2e/lib.sh"
remove_work=1
make_game_copy
start_xvfb 1920x1080x24
export SDL_AUDIODRIVER=dummy

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# ---- present
echo "Present, median milliseconds of $rounds rounds of 200 presents each (in turn):"
declare -A present
cases=("kit 200" "surface 200" "texture 60"
       "kit 200 1920 1080" "surface 200 1920 1080 pixman" "surface 200 1920 1080 linear"
       "surface 200 1920 1080 nearest" "texture 60 1920 1080")
for _ in $(seq "$rounds"); do
    for c in "${cases[@]}"; do
        # shellcheck disable=SC2086
        present[$c]+="$("$probe" $c) "
    done
done
declare -A mid
for c in "${cases[@]}"; do
    mid[$c]=$(tr ' ' '\n' <<<"${present[$c]}" | grep . | median)
done
printf "  %-44s %8.3f ms\n" "game's flush, 1000x700 window" "${mid[kit 200]}"
printf "  %-44s %8.3f ms\n" "minimal program, window surface" "${mid[surface 200]}"
printf "  %-44s %8.3f ms\n" "minimal program, renderer and texture" "${mid[texture 60]}"
printf "  %-44s %8.3f ms\n" "game's flush, fullscreen 1920x1080" "${mid[kit 200 1920 1080]}"
printf "  %-44s %8.3f ms\n" "minimal, 1920x1080, pixman bilinear" "${mid[surface 200 1920 1080 pixman]}"
printf "  %-44s %8.3f ms\n" "minimal, 1920x1080, SDL bilinear" "${mid[surface 200 1920 1080 linear]}"
printf "  %-44s %8.3f ms\n" "minimal, 1920x1080, SDL nearest" "${mid[surface 200 1920 1080 nearest]}"
printf "  %-44s %8.3f ms\n" "minimal, 1920x1080, renderer and texture" "${mid[texture 60 1920 1080]}"
echo "  game's flush over the minimal surface present: $(ratio "${mid[kit 200]}" "${mid[surface 200]}") (target at most 2)"
echo "  renderer and texture over the game's flush:   $(ratio "${mid[texture 60]}" "${mid[kit 200]}")"

# ---- start-up
echo
echo "Start-up, exec to the first picture shown, median of $rounds runs each (in turn):"
: >"$work/game.ms"
: >"$work/minimal.ms"
for _ in $(seq "$rounds"); do
    (cd "$work/game" && PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 PROBE_FIRST_FRAME="$work/game.ms" \
        LD_PRELOAD="$shim" exec ./tolvane-ultimate >/dev/null 2>&1) || true
    (cd "$work/game" && PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 \
        PROBE_FIRST_FRAME="$work/minimal.ms" LD_PRELOAD="$shim" exec "$minimal" >/dev/null 2>&1) || true
done
game_ms=$(median <"$work/game.ms")
minimal_ms=$(median <"$work/minimal.ms")
printf "  %-44s %8.1f ms\n" "game, to the title" "$game_ms"
printf "  %-44s %8.1f ms\n" "minimal program, one picture" "$minimal_ms"
echo "  game over minimal: $(ratio "$game_ms" "$minimal_ms") (target at most 1.3)"

# ---- the lawn
echo
echo "The lawn, a started game at the shipped frame delay:"
PROBE_COUNTER="$work/frames" LD_PRELOAD="$shim" start_game
sleep 1
click 500 640 0.5
click 700 170 2
frames() { od -An -t u8 "$work/frames" | tr -d ' '; }
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
f0=$(frames); c0=$(ticks); t0=$EPOCHREALTIME
sleep 10
f1=$(frames); c1=$(ticks); t1=$EPOCHREALTIME
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$game/status")
awk -v f="$((f1 - f0))" -v c="$((c1 - c0))" -v a="$t0" -v b="$t1" -v hz="$hz" -v rss="$rss" 'BEGIN {
    printf "  %-44s %8.1f (target at least 46)\n", "passes per second", f / (b - a)
    printf "  %-44s %8.1f %%\n", "processor use, share of one core", 100 * c / hz / (b - a)
    printf "  %-44s %8.1f MiB (target at most 64)\n", "resident memory", rss / 1024 }'
stop_game

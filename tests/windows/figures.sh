#!/usr/bin/env bash
# The Windows build's figures under Wine and Xvfb, each against its reference
# in the same run, the two taken in turn so that a busy machine slows both
# alike. Wine's figures, not Windows's:
#   present   the game's flush of a 1000 x 700 picture at its own size, against
#             a minimal Win32 program's SetDIBitsToDevice of the same picture
#   start-up  the start to the first title frame, against the same game's
#             Linux build (both measured by a probe on the game's own flush)
#   lawn      passes per second at the shipped 20 ms frame delay
#
# usage: tests/windows/figures.sh [WINDOWS_BUILD] [NATIVE_BUILD] [ROUNDS]
# Needs both builds with the game's assets (scripts/test makes them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
windows=$(cd "${1:-build-windows}" && pwd)
native=$(cd "${2:-build-test}" && pwd)
rounds=${3:-9}
present="$windows/tests/windows/probe/present_probe.exe"
probe="$windows/tests/windows/probe/game_probe.exe"
shim="$native/bench/window/libframe_probe.so"
for file in "$present" "$probe" "$shim" "$native/game/tolvane-ultimate" "$windows/game/RESOURCE"; do
    [[ -e "$file" ]] || { echo "missing $file: build first" >&2; exit 1; }
done
work=$(mktemp -d)
mkdir -p "$work/windows" "$work/linux"
cp "$probe" "$windows/game/Config.ini" "$work/windows/"
ln -s "$windows/game/RESOURCE" "$work/windows/RESOURCE"
cp "$native/game/tolvane-ultimate" "$native/game/Config.ini" "$work/linux/"
ln -s "$native/game/RESOURCE" "$work/linux/RESOURCE"

display=
for _ in $(seq 100); do
    n=$((400 + RANDOM % 100))
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
        display=":$n"
        break
    fi
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export WINEPREFIX="$windows/wine" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
# The prefix made as the unit tests make it, and its server kept up, so that
# each start below is a start of the program and not of Wine.
"$here/wine.sh" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || true
# A server that is still up refuses -p: wait for the prefix's to end first.
wineserver -w
wineserver -p

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# ---- present
echo "Present under Wine, median milliseconds of $rounds rounds of 200 presents each (in turn):"
kit=""
minimal=""
for _ in $(seq "$rounds"); do
    kit+="$(wine "$present" kit 200 | tr -d '\r') "
    minimal+="$(wine "$present" minimal 200 | tr -d '\r') "
done
kit_ms=$(tr ' ' '\n' <<<"$kit" | grep . | median)
minimal_ms=$(tr ' ' '\n' <<<"$minimal" | grep . | median)
printf "  %-44s %8.3f ms\n" "game's flush, 1000x700 window" "$kit_ms"
printf "  %-44s %8.3f ms\n" "minimal Win32 program, SetDIBitsToDevice" "$minimal_ms"
echo "  game's flush over the minimal program: $(ratio "$kit_ms" "$minimal_ms") (target at most 2)"

# ---- start-up
echo
echo "Start-up to the first title frame, median of $rounds runs each (in turn):"
: >"$work/windows.ms"
: >"$work/linux.ms"
for _ in $(seq "$rounds"); do
    (cd "$work/windows" && PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 \
        PROBE_FIRST_FRAME="Z:$work/windows.ms" wine game_probe.exe >/dev/null 2>&1) || true
    (cd "$work/linux" && PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 \
        PROBE_FIRST_FRAME="$work/linux.ms" LD_PRELOAD="$shim" exec ./tolvane-ultimate \
        >/dev/null 2>&1) || true
done
# The Windows probe ends its lines as Windows does.
windows_ms=$(tr -d '\r' <"$work/windows.ms" | median)
linux_ms=$(median <"$work/linux.ms")
printf "  %-44s %8.1f ms\n" "Windows build under Wine" "$windows_ms"
printf "  %-44s %8.1f ms\n" "Linux build" "$linux_ms"
echo "  Windows build under Wine over the Linux build: $(ratio "$windows_ms" "$linux_ms")"

# ---- the lawn
echo
echo "The lawn under Wine, a started game at the shipped frame delay:"
# The probe is ended below by stopping Wine's server, which the subshell would
# report as a segmentation fault of the wine loader: that report is not the
# game's and is dropped.
(cd "$work/windows" && PROBE_COUNTER="Z:$work/frames" wine game_probe.exe >"$work/lawn.log" 2>&1) \
    2>/dev/null &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Tolvane-Ultimate$' | head -n 1)
sleep 2
xdotool mousemove --window "$window" 500 640 click 1
sleep 0.5
xdotool mousemove --window "$window" 700 170 click 1
sleep 2
frames() { od -An -t u8 "$work/frames" | tr -d ' '; }
f0=$(frames); t0=$EPOCHREALTIME
sleep 10
f1=$(frames); t1=$EPOCHREALTIME
awk -v f="$((f1 - f0))" -v a="$t0" -v b="$t1" 'BEGIN {
    printf "  %-44s %8.1f (target at least 46)\n", "passes per second", f / (b - a) }'
wineserver -k 2>/dev/null || true
wait "$game" 2>/dev/null || true

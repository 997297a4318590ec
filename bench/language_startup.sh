#!/usr/bin/env bash
# Start-up to the first title frame in each language, against another build
# of the game (today's main, say), taken in turn so that a busy machine slows
# all alike. Uses the window figures' probe (bench/window) of either build.
#
# usage: bench/language_startup.sh BUILD_DIR OTHER_BUILD_DIR [ROUNDS]
set -euo pipefail

build=$(cd "$1" && pwd)
other=$(cd "$2" && pwd)
rounds=${3:-9}
shim="$build/bench/window/libframe_probe.so"
[[ -e "$shim" ]] || shim="$other/bench/window/libframe_probe.so"
[[ -e "$shim" ]] || { echo "no bench/window probe in either build: build the bench targets" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in this other; do
    dir=$build
    [[ $name == other ]] && dir=$other
    mkdir -p "$work/$name"
    cp "$dir/game/tolvane-ultimate" "$dir/game/Config.ini" "$work/$name/"
    ln -s "$dir/game/RESOURCE" "$work/$name/RESOURCE"
done
if [[ -z "${DISPLAY:-}" ]]; then
    Xvfb :97 -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    export DISPLAY=:97
    sleep 1
fi
run() { # folder language output
    (cd "$work/$1" && LANGUAGE= LC_ALL= LANG=$2 PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 \
        PROBE_FIRST_FRAME="$3" LD_PRELOAD="$shim" exec ./tolvane-ultimate >/dev/null 2>&1) || true
}
: >"$work/zh.ms" && : >"$work/en.ms" && : >"$work/other.ms"
for _ in $(seq "$rounds"); do
    run this zh_CN.UTF-8 "$work/zh.ms"
    run this en_US.UTF-8 "$work/en.ms"
    run other zh_CN.UTF-8 "$work/other.ms"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
zh=$(median <"$work/zh.ms")
en=$(median <"$work/en.ms")
base=$(median <"$work/other.ms")
echo "Start-up to the title, median of $rounds runs each (in turn):"
printf "  %-32s %8.1f ms\n" "this build, Chinese" "$zh" "this build, English" "$en" "other build" "$base"
awk -v a="$zh" -v b="$en" -v c="$base" \
    'BEGIN {printf "  Chinese / other: %.2f   English / other: %.2f\n", a / c, b / c}'

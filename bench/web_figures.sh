#!/usr/bin/env bash
# The browser build's figures, each beside its native reference in the same
# run, the two taken in turn so that a busy machine slows both alike:
#   pass      the game's whole pass early in a game and late in a long one
#             (bench/play_bench.cpp's states), in wasm in headless Chromium
#             against the same source built natively; the same timing loop
#             (bench/web/shim_main.cpp) for both
#   blend     drawAlpha of a 1000 x 700 picture of random alpha: wasm SIMD
#             against native AVX2 (and SSE2, scalar) and against scalar wasm
#   lawn      passes per second on the lawn at the shipped frame delay of 20
#             ms, in the page and in the native game under Xvfb
#   start-up  navigation to the first title frame on loopback, against the
#             native game's exec to its first title frame
#   transfer  the bytes a whole load sends, gzip where a server would use
#             it, and without
#   sizes     the page's wasm and JS, plain and gzip, and the game relinked
#             from the same objects without Asyncify
# Needs the native test build (scripts/test makes it) and the web build with
# its page (build-web); builds the wasm timing harness there if missing.
#
# usage: bench/web_figures.sh [NATIVE_BUILD] [WEB_BUILD] [ROUNDS]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "${1:-build-test}" && pwd)
web=$(cd "${2:-build-web}" 2>/dev/null && pwd || echo "${2:-build-web}")
rounds=${3:-3}
# Another page or prebuilt harness (a folder with web_bench_simd.js and
# web_bench_scalar.js beside harness.html) may be measured instead.
page=${TOLVANE_WEB_PAGE:-$web/page}
bench_dir=${TOLVANE_WEB_BENCH:-}
figures="$root/bench/web/page_figures.mjs"
for file in "$native/src/libtolvane_core.a" "$page/index.html" \
    "$root/tests/web/node_modules/playwright-core/package.json"; do
    [[ -e "$file" ]] || { echo "missing $file: build first (and npm ci --prefix tests/web)" >&2; exit 1; }
done
work=$(mktemp -d)
# The native game runs from a copy of its folder (lib.sh's helpers, which
# also end what the script started and remove the work folder on exit).
game_dir="$native/game"
source "$root/tests/e2e/lib.sh"
remove_work=1
# Without the native game, its lawn and start-up are left out.
native_game=
if [[ -x "$game_dir/tolvane-ultimate" ]]; then
    make_game_copy
    native_game=1
fi
export NODE_PATH=/usr/share/nodejs

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The median over the rounds of one benchmark's figure in one result file.
result() { # file name
    awk -v n="$2" '$1 == "RESULT" && $2 == n { print $3 }' "$1" | median
}

# ---- the timing harness, natively and for the web
echo "Building the timing harness natively and for the web..."
g++ -std=c++20 -O2 -DNDEBUG -I "$root/src" -I "$root/tests" -I "$root/bench/web/shim" \
    -DTOLVANE_GAME_DIR="\"$native/game\"" \
    "$root/bench/web/shim_main.cpp" "$root/bench/web/blend_bench.cpp" "$root/bench/play_bench.cpp" \
    -o "$work/native_bench" \
    "$native/src/libtolvane_core.a" "$native/src/libtolvane_settings.a" "$native/src/libtolvane_world.a" \
    "$native/src/kit/libkit_headless.a" "$native/src/kit/libkit_common.a" \
    "$native/src/kit/libkit_files.a" "$native/src/kit/libkit_os.a" \
    $(pkg-config --libs libmpg123 sndfile samplerate libpng sdl2 SDL2_image) -lpthread
if [[ -z "$bench_dir" ]]; then
    cmake --build "$web" --target web_bench_simd web_bench_scalar -- -j2 >"$work/web_build.log" ||
        { cat "$work/web_build.log"; exit 1; }
    bench_dir="$web/bench/web"
fi

echo "Timing, $rounds rounds in turn (native, wasm SIMD, wasm scalar)..."
for _ in $(seq "$rounds"); do
    "$work/native_bench" "BM_PassEarly,BM_PassLate,BM_Blend" 5 >>"$work/native.txt"
    node "$figures" harness "$bench_dir" web_bench_simd "BM_PassEarly,BM_PassLate,BM_Blend" 5 \
        >>"$work/simd.txt"
    node "$figures" harness "$bench_dir" web_bench_scalar "BM_Blend" 5 >>"$work/scalar.txt"
done

echo
echo "A whole pass, median microseconds (the same state natively and in wasm):"
for pass in BM_PassEarly BM_PassLate; do
    n=$(result "$work/native.txt" $pass)
    w=$(result "$work/simd.txt" $pass)
    printf "  %-14s native %9.1f us   wasm %9.1f us   wasm over native %s (target at most 2)\n" \
        "$pass" "$n" "$w" "$(ratio "$w" "$n")"
done

echo
echo "Blend of a 1000x700 picture of random alpha, median milliseconds:"
avx2=$(result "$work/native.txt" BM_Blend1000x700/avx2)
sse2=$(result "$work/native.txt" BM_Blend1000x700/sse2)
nscalar=$(result "$work/native.txt" BM_Blend1000x700/scalar)
simd=$(result "$work/simd.txt" BM_Blend1000x700/scalar)
wscalar=$(result "$work/scalar.txt" BM_Blend1000x700/scalar)
ms() { awk -v u="$1" 'BEGIN { if (u == "") print "   n/a"; else printf "%6.3f", u / 1000 }'; }
echo "  native AVX2 $(ms "$avx2")   SSE2 $(ms "$sse2")   scalar $(ms "$nscalar")"
echo "  wasm SIMD   $(ms "$simd")   scalar wasm $(ms "$wscalar")"
[[ -n "$avx2" ]] && echo "  wasm SIMD over native AVX2:   $(ratio "$simd" "$avx2")"
[[ -n "$sse2" ]] && echo "  wasm SIMD over native SSE2:   $(ratio "$simd" "$sse2")"
echo "  scalar wasm over wasm SIMD:   $(ratio "$wscalar" "$simd")"

# ---- the lawn and the start-up, the native game under its own Xvfb
echo
echo "The lawn at the shipped frame delay, 10 seconds each, in turn:"
shim="$native/bench/window/libframe_probe.so"
native_lawn=
native_start=
if [[ -n "$native_game" && -e "$shim" ]] && command -v Xvfb >/dev/null; then
    start_xvfb 1280x800x24
    export SDL_AUDIODRIVER=dummy
    : >"$work/start.ms"
    for _ in $(seq "$rounds"); do
        (cd "$work/game" && PROBE_T0=$EPOCHREALTIME PROBE_EXIT_FIRST=1 \
            PROBE_FIRST_FRAME="$work/start.ms" LD_PRELOAD="$shim" exec ./tolvane-ultimate \
            >/dev/null 2>&1) || true
    done
    native_start=$(median <"$work/start.ms")
    PROBE_COUNTER="$work/frames" LD_PRELOAD="$shim" start_game
    sleep 1
    click 500 640 0.5
    click 700 170 2
    frames() { od -An -t u8 "$work/frames" | tr -d ' '; }
    f0=$(frames); t0=$EPOCHREALTIME
    sleep 10
    f1=$(frames); t1=$EPOCHREALTIME
    native_lawn=$(awk -v f="$((f1 - f0))" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", f / (b - a) }')
    stop_game
else
    echo "  (no native game or probe in $native, or no Xvfb: native lawn and start-up left out)"
fi
node "$figures" lawn "$page" 10 >"$work/lawn.txt"
web_lawn=$(awk '$2 == "lawn_passes_per_second" { print $3 }' "$work/lawn.txt")
printf "  %-44s %8s (target at least 46)\n" "page in Chromium, passes per second" "$web_lawn"
[[ -n "$native_lawn" ]] && printf "  %-44s %8s\n" "native game under Xvfb, passes per second" "$native_lawn"

echo
echo "Start-up, median of $rounds:"
node "$figures" startup "$page" "$rounds" >"$work/startup.txt"
web_start=$(awk '$2 == "startup_ms" { print $3 }' "$work/startup.txt")
printf "  %-44s %8s ms\n" "page: navigation to the first title frame" "$web_start"
[[ -n "$native_start" ]] && printf "  %-44s %8.1f ms\n" "native: exec to the first title frame" "$native_start"
grep '^NOTE' "$work/startup.txt" | sed 's/^NOTE /  /'

echo
echo "Transfer of a whole load (every file the page fetched until the music played):"
awk '$2 == "transfer_gzip_bytes" { printf "  %-44s %8.2f MB\n", "with gzip where a server would use it", $3 / 1e6 }
     $2 == "transfer_plain_bytes" { printf "  %-44s %8.2f MB\n", "without compression", $3 / 1e6 }' \
    "$work/startup.txt"

echo
echo "Sizes, bytes (gzip -6):"
size_line() { # label file
    printf "  %-44s %10d  (gzip %9d)\n" "$1" "$(stat -c %s "$2")" "$(gzip -6 -c "$2" | wc -c)"
}
for file in "$page"/*.wasm "$page"/*.js; do
    [[ -e "$file" ]] && size_line "$(basename "$file")" "$file"
done
# The game relinked from the same objects, without Asyncify: what it costs.
link_txt=$(find "$web/src" -path '*tolvane-ultimate.dir/link.txt' 2>/dev/null | head -n 1)
if [[ -n "$link_txt" ]]; then
    link_dir=$(dirname "$(dirname "$(dirname "$link_txt")")")
    mkdir -p "$work/plain"
    # As TOLVANE_ASYNCIFY=OFF links it (web/CMakeLists.txt): the sleeping
    # imports are left undefined, so it only serves to be measured.
    command=$(sed -E 's/ -s ?ASYNCIFY[A-Z_]*(=[^ ]*)?//g
        s/ -o [^ ]+/ -sERROR_ON_UNDEFINED_SYMBOLS=0 -o '"${work//\//\\/}"'\/plain\/game.js/' "$link_txt")
    if (cd "$link_dir" && eval "$command") >"$work/plain.log" 2>&1; then
        size_line "game.wasm without Asyncify" "$work/plain/game.wasm"
        size_line "game.js without Asyncify" "$work/plain/game.js"
    else
        echo "  (the relink without Asyncify failed: $(tail -n 1 "$work/plain.log"))"
    fi
fi

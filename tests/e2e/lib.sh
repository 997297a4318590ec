# lib.sh -- what the end-to-end scripts share: a copy of the game folder, an
# Xvfb of their own, the game started in it, screenshots cut to the game's
# window, and a wait for the window to show an expected picture.
#
# Source it after setting game_dir (the built game folder) and work (a
# scratch folder); then: start_xvfb, start_game, click X Y, key KEY,
# write_save ..., shot NAME, expect_like WHAT SHOT EXPECTED CROP FUZZ
# MAX_PERCENT, expect_unlike ..., expect_clean_exit; use_virtual_pad, pad and
# tap for the virtual pad; mark, stretch, field and listen for the sound of
# SDL's disk driver. The benchmark scripts use the same display and game
# folder helpers.

# The game folder's executable and settings copied, its pictures and sounds
# linked, so that whatever the game writes stays in the scratch folder.
make_game_copy() {
    rm -rf "$work"
    mkdir -p "$work/game" "$work/shots"
    cp "$game_dir/tolvane-ultimate" "$game_dir/Config.ini" "$work/game/"
    ln -s "$game_dir/RESOURCE" "$work/game/RESOURCE"
    shots="$work/shots"
}

# The five progress files of a saved game, as the menu's save writes them:
# sun, kills, shooter class, cherry bombs, lives.
write_save() { # folder sun kills class bombs life
    local folder=$1 part
    shift
    for part in Sun KillNumber PeaClass CherryBomb Life; do
        printf '%s' "$1" >"$folder/User_$part.ini"
        shift
    done
}

xvfb=
game=
# Other processes of the script's (a window manager) to end with it.
companions=()
# Set remove_work=1 to have the scratch folder removed at the end.
remove_work=
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
    for pid in "${companions[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    [[ -n "$remove_work" ]] && rm -rf "$work"
    return 0
}
trap cleanup EXIT

# Ends the test with a reason, and what the game said.
fail() {
    echo "FAIL: $*"
    [[ -f "$work/game.log" ]] && sed 's/^/    /' "$work/game.log"
    exit 1
}

# Fails unless the game still runs.
alive() {
    kill -0 "$game" 2>/dev/null || fail "the game ended"
}

# A display number no server holds now: one that another Xvfb holds would
# show the game on that server's screen.
free_display() {
    local n
    for _ in $(seq 100); do
        n=$((90 + RANDOM % 400))
        if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
            echo ":$n"
            return 0
        fi
    done
    echo "FAIL: no free display number" >&2
    exit 1
}

# An Xvfb of its own, so that scripts can run side by side; a number whose
# server gives up at once (another took it meanwhile) is passed over.
start_xvfb() { # [screen geometry]
    for _ in $(seq 20); do
        display=$(free_display)
        Xvfb "$display" -screen 0 "${1:-1280x800x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        export DISPLAY=$display
        for _ in $(seq 50); do
            kill -0 "$xvfb" 2>/dev/null || break
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
        xvfb=
    done
    echo "FAIL: no display for Xvfb"
    exit 1
}

# The game in its copied folder, without sound unless the caller set a driver;
# or started by another command from another folder.
start_game() { # [folder command...]
    local folder=${1:-$work/game}
    (($# > 0)) && shift
    (($# > 0)) || set -- ./tolvane-ultimate
    (cd "$folder" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$@" >"$work/game.log" 2>&1) &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Tolvane-Ultimate$' | head -n 1)
    [[ -n "$window" ]] || { echo "no game window"; exit 1; }
}

# A click at a window pixel: the move there arms the region, the press
# takes it; then a moment (seconds, 1 unless given) for the game to answer.
click() { # x y [seconds]
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep "${3:-1}"
}

# Clicks through the almanac's five pages, the last of which leaves it for
# the menu; then two pointer moves away from the buttons, so that the menu
# is drawn without a lit one.
leaf_through_almanac() {
    for _ in 1 2 3 4 5; do
        click 700 520 0.3
    done
    xdotool mousemove --window "$window" 100 100
    sleep 0.3
    xdotool mousemove --window "$window" 120 100
}

# A key press sent to the window, then a moment for the game to take it. A
# key that ends the game may find the window gone before xdotool lets it go,
# which xdotool reports as an error: the checks after it tell.
key() { # key [seconds]
    xdotool key --window "$window" "$1" 2>/dev/null || true
    sleep "${2:-0.7}"
}

# Key presses in turn, a delay apart.
keys() { # seconds key...
    local delay=$1
    shift
    for k in "$@"; do
        key "$k" "$delay"
    done
}

# The virtual pad (virtual_pad.c, preloaded into the game): an empty command
# file for it, exported to the game started next; a line to it; buttons
# tapped in turn, each held a moment.
use_virtual_pad() {
    commands="$work/pad-commands"
    : >"$commands"
    export VIRTUAL_PAD_COMMANDS=$commands
}
pad() { echo "$*" >>"$commands"; }
tap() { # button...
    for button in "$@"; do
        pad press "$button"
        sleep 0.15
        pad release "$button"
        sleep 0.35
    done
}

# Ends the game without waiting for it to end by itself.
stop_game() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=
}

# The game window's client area on the screen (a window manager's frame
# aside): sets X, Y, WIDTH and HEIGHT.
geometry() {
    local info
    info=$(xwininfo -id "$window")
    X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
    HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
}

# The screen as the player sees it, cut to the game window.
shot() { # name
    geometry
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
}

# Share of pixels (in percent) of two pictures of one size that differ by
# more than the fuzz.
differs_files() { # a b fuzz
    local pixels total
    pixels=$(compare -metric AE -fuzz "$3" "$1" "$2" null: 2>&1 || true)
    total=$(identify -format '%w %h' "$1" | awk '{ print $1 * $2 }')
    awk -v p="$pixels" -v t="$total" 'BEGIN { printf "%d\n", p * 100 / t }'
}

# Share of pixels (in percent) that differ from the expected window picture
# by more than the fuzz, over the given crop of both.
differs() { # shot expected crop fuzz
    convert "$shots/$1.png" -crop "$3" +repage "$work/a.png"
    convert "$2" -crop "$3" +repage "$work/b.png"
    differs_files "$work/a.png" "$work/b.png" "$4"
}

# Takes screenshots until the window shows the expected picture (the first
# one waits for every picture to load), for at most about 20 seconds.
expect_like() { # what shot expected crop fuzz max_percent
    local share tries=0
    while :; do
        sleep 0.3
        shot "$2"
        share=$(differs "$2" "$3" "$4" "$5")
        ((share <= $6)) && break
        if ((++tries >= 60)); then
            echo "FAIL: $1: $share% of the pixels differ from $3 (allowed $6%)"
            exit 1
        fi
    done
    echo "ok: $1 ($share% differ)"
}

# Waits for the game to end (for at most ten seconds) and fails unless it
# ended with code 0.
expect_clean_exit() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "the game runs on ten seconds after it was left"
    wait "$game" || status=$?
    game=
    if ((status != 0)); then
        echo "FAIL: the game ended with exit code $status"
        cat "$work/game.log"
        exit 1
    fi
}

# The sound the game wrote through SDL's disk driver, to the file raw (set
# raw, and levels to the sound_levels tool): bytes written so far, a mark in
# the output's time line; the statistics of the output between two marks, as
# "name value" pairs; one of them by its name.
mark() { stat -c %s "$raw"; }
stretch() { # from to
    "$levels" "$raw" "$1" "$2"
}
field() { # stats name
    echo "$1" | tr ' ' '\n' | grep -A1 -x "$2" | tail -n 1
}

# The sound between two marks taken `seconds` apart, from now.
listen() { # name seconds -> sets heard
    local from to
    from=$(mark)
    sleep "$2"
    to=$(mark)
    heard=$(stretch "$from" "$to")
    echo "$1: $heard"
}

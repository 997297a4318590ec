# lib.sh -- what the Windows end-to-end scripts share: a Wine prefix and a
# home of the test's own, whose ALSA default device is a file (the sound the
# game makes, raw 16-bit stereo at 44100 Hz as SDL's disk driver writes it,
# so that one tool measures both; not paced in real time, so measure levels,
# not timing); an Xvfb; the game's window; screenshots.
#
# Set work (a fresh scratch folder) and source it; then start_wine_session,
# and shot NAME, window_of, size (of the sound file so far).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_wine_session() {
    shots="$work/shots"
    mkdir -p "$work/home" "$shots"
    export HOME="$work/home"
    export WINEPREFIX="$HOME/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    sound="$work/sound.raw"
    # Whatever format Wine opens the device in, the file gets one.
    cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type plug slave { pcm "tofile" format S16_LE rate 44100 channels 2 } }
pcm.tofile { type file slave.pcm "null" file "$sound" format "raw" }
ASOUND
    local display=""
    exec 8< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
    read -r display <&8
    export DISPLAY=":$display"
    trap end_wine_session EXIT
    wineboot -i >/dev/null 2>&1
    # A crash ends the game with the exception's code, not Wine debugger's 0.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
        >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1
    # Message boxes in a face with Chinese glyphs, as Windows has.
    local face
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "WenQuanYi Micro Hei" /f \
            >/dev/null 2>&1
    done
    wineserver -w
}

end_wine_session() {
    wineserver -k 2>/dev/null || true
    pkill -P $$ Xvfb 2>/dev/null || true
}

shot() { import -display "$DISPLAY" -window root "$shots/$1.png"; }

# Bytes of sound written so far.
size() { stat -c %s "$sound" 2>/dev/null || echo 0; }

# The game's window, once it shows (for about 20 seconds).
window_of() {
    local id
    for _ in $(seq 1 100); do
        if id="$(xdotool search --name '^Tolvane-Ultimate$' 2>/dev/null | head -1)" && [[ -n "$id" ]]; then
            echo "$id"
            return
        fi
        sleep 0.2
    done
    fail "no game window"
}

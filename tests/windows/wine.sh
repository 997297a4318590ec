#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build's own:
#   wine.sh PREFIX PROGRAM ARGUMENTS...
# The prefix is made at the first run (one at a time, others wait for it).
# Paths given as arguments are Linux paths; Wine reads them through its Z: drive.
set -euo pipefail
prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
# No Mono and no Gecko: the game needs neither, and Wine would try to fetch them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [[ ! -f "$prefix/.made" ]]; then
        wineboot -i >/dev/null 2>&1 || true
        # No debugger for a program that crashes: Wine's would print its
        # backtrace and end the program with code 0, a crash passing for a
        # success; without one the program ends with the exception's code.
        wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /f >/dev/null 2>&1 || true
        wineserver -w || true
        touch "$prefix/.made"
    fi
) 9>"$prefix.lock"
exec wine "$@"

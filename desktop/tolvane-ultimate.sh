#!/bin/sh
# tolvane-ultimate -- starts the installed game in the player's own game
# folder, ${XDG_DATA_HOME:-~/.local/share}/tolvane-ultimate.
#
# The game reads and writes its files (settings, saves, screenshots) in its
# working folder, beside its pictures and sounds. An installed game's own
# folder is read-only and shared, so each player gets a folder of their own:
# made on the first start, with the shipped Config.ini copied into it once
# (after that the file is the player's), and the read-only parts linked from
# the install, again at every start, so an upgraded install is the one that
# plays. The launcher finds the install from its own path, so the whole
# prefix may move.
set -eu

say() {
    printf 'tolvane-ultimate: %s\n' "$*" >&2
}

self=$(readlink -f -- "$0")
prefix=$(dirname -- "$(dirname -- "$self")")
shared="$prefix/share/tolvane-ultimate"
program="$prefix/lib/tolvane-ultimate/tolvane-ultimate"
if [ ! -x "$program" ] || [ ! -d "$shared/RESOURCE" ]; then
    say "the game is not installed completely under $prefix (missing $program or $shared/RESOURCE)"
    exit 1
fi

# A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
case "${XDG_DATA_HOME:-}" in
/*) data=$XDG_DATA_HOME ;;
*)
    if [ -z "${HOME:-}" ]; then
        say "neither XDG_DATA_HOME nor HOME is set: there is nowhere to keep your settings and saves"
        exit 1
    fi
    data=$HOME/.local/share
    ;;
esac
folder="$data/tolvane-ultimate"
if ! mkdir -p -- "$folder"; then
    say "cannot make the game folder $folder"
    exit 1
fi

# The settings: copied once, never overwritten. A half-written copy never
# takes the name: the copy goes in under another name first.
if [ ! -e "$folder/Config.ini" ] && [ ! -L "$folder/Config.ini" ]; then
    cp -- "$shared/Config.ini" "$folder/.Config.ini.new"
    mv -n -- "$folder/.Config.ini.new" "$folder/Config.ini"
    rm -f -- "$folder/.Config.ini.new"
fi

# The read-only parts, linked afresh by renaming a new link over the old one,
# so that a second start at the same moment never finds them missing. A real
# file or folder of the player's under one of these names is left alone.
for part in RESOURCE manual README.md README.zh.md; do
    if [ -e "$folder/$part" ] && [ ! -L "$folder/$part" ]; then
        say "$folder/$part is not the installed one (not a link); leaving it as it is"
        continue
    fi
    ln -sfn -- "$shared/$part" "$folder/.$part.new"
    mv -fT -- "$folder/.$part.new" "$folder/$part"
done

cd -- "$folder"
exec "$program" "$@"

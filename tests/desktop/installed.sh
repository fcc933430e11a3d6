#!/usr/bin/env bash
# Installs the game into a folder of its own and starts the installed program from another folder, with no
# option but a data folder: it must find the packs installed beside it, come up in a window of the virtual
# display and keep running with no problem told. The desktop entry and its icon must be installed with it.
#   installed.sh BUILD_FOLDER SHOTS
set -euo pipefail
build="$1"
shots="$2"
work="$(mktemp -d)"
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots" "$work/elsewhere"
fail() {
    echo "installed: $*" >&2
    exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || {
    cat "$work/install.txt" >&2
    fail "cmake --install failed"
}
for file in bin/brazemire bin/brazemire-server share/applications/brazemire.desktop \
    share/icons/hicolor/scalable/apps/brazemire.svg share/brazemire/assets; do
    [ -e "$prefix/$file" ] || fail "the install lacks $file"
done
grep -q '^Exec=brazemire' "$prefix/share/applications/brazemire.desktop" || fail "the desktop entry does not start brazemire"

cd "$work/elsewhere"
# Without --assets, the program names the installed packs as its own.
"$prefix/bin/brazemire" --help | grep -qF "$prefix/share/brazemire/assets" ||
    fail "the installed program does not take the packs installed beside it"
SDL_AUDIODRIVER=dummy "$prefix/bin/brazemire" --windowed --data-dir "$work/data" >"$work/out.txt" 2>&1 &
game_pid=$!
window="$(timeout 30 xdotool search --sync --name '^Brazemire$' | head -n 1)" || true
[ -n "$window" ] || {
    cat "$work/out.txt" >&2
    fail "the installed game's window did not appear"
}
# The loading screen reads the packs; a missing one is told on the error stream and fails here.
sleep 8
xwd -root -silent | convert xwd:- "$shots/installed-title.png"
kill -0 "$game_pid" 2>/dev/null || {
    cat "$work/out.txt" >&2
    fail "the installed game stopped"
}
if grep -q '^brazemire: ' "$work/out.txt"; then
    cat "$work/out.txt" >&2
    fail "the installed game told a problem"
fi
echo "installed: installed into a folder of its own, started from another with its packs, and running"

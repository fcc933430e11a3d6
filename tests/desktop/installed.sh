#!/usr/bin/env bash
# Installs the game into a folder of its own and starts the installed program from another folder, with no
# option but a data folder: it must find the packs installed beside it, come up in a window of the virtual
# display and keep running with no problem told. The desktop entry and its icon must be installed with it.
#   installed.sh BUILD_FOLDER SHOTS
set -euo pipefail
build="$1"
shots="$2"
name=installed
source "$(dirname "$0")/game-window.sh"
mkdir -p "$shots" "$work/elsewhere"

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
start_game "$prefix/bin/brazemire" --windowed --data-dir "$work/data"
# The loading screen reads the packs; a missing one is told on the error stream and fails here.
sleep 8
shoot "$shots/installed-title.png"
expect_running
if grep -q '^brazemire: ' "$work/out.txt"; then
    cat "$work/out.txt" >&2
    fail "the installed game told a problem"
fi
echo "installed: installed into a folder of its own, started from another with its packs, and running"

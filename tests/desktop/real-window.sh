#!/usr/bin/env bash
# Plays the real program in a window of a virtual display with real mouse and key events: the title comes up,
# a click on new game starts the game's opening, the game still runs after Escape, and what only a new game
# writes is in its save.
#   real-window.sh GAME ASSETS SHOTS
set -euo pipefail
game="$1"
assets="$2"
shots="$3"
name=real-window
source "$(dirname "$0")/game-window.sh"
mkdir -p "$shots"

start_game "$game" --windowed --data-dir "$work/data" --assets "$assets"
# The loading screen and the splash come before the title. A click that lands before the title is up starts
# nothing, so the click is tried again until the new game's first lesson is written down (the title writes
# nothing of the kind).
sleep 8
shoot "$shots/real-window-title.png"
started=""
for _ in 1 2 3; do
    xdotool mousemove --window "$window" 512 510 click 1
    for _ in $(seq 25); do
        if grep -aq clearedTutorialIDs "$work"/data/save.sqlite* 2>/dev/null; then
            started=yes
            break
        fi
        sleep 1
    done
    if [ -n "$started" ]; then
        break
    fi
done
# The world loads behind its loading screen, then the opening's story begins on the map.
sleep 10
shoot "$shots/real-window-new-game.png"
xdotool key --window "$window" Escape
sleep 2
expect_running
stop_game
[ -n "$started" ] || fail "the click on new game started no game"
echo "real-window: the title, a click on new game and Escape played; the new game is in the save"

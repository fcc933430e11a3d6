# What the desktop tests share: a work folder that goes at the end, the game started in a window of the virtual
# display and stopped again, and shots of the whole screen. Sourced after the script sets `name`, its prefix
# for messages.
work="$(mktemp -d)"
game_pid=""
window=""

stop_game() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null || true
    fi
    game_pid=""
}
cleanup() {
    stop_game
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "$name: $*" >&2
    exit 1
}

# Runs the command line given, without sound and with its output kept in $work/out.txt, until its window is up.
start_game() {
    SDL_AUDIODRIVER=dummy "$@" >"$work/out.txt" 2>&1 &
    game_pid=$!
    window="$(timeout 30 xdotool search --sync --name '^Brazemire$' | head -n 1)" || true
    [ -n "$window" ] || {
        cat "$work/out.txt" >&2
        fail "the game's window did not appear"
    }
}

expect_running() {
    kill -0 "$game_pid" 2>/dev/null || {
        cat "$work/out.txt" >&2
        fail "the game stopped"
    }
}

shoot() {
    xwd -root -silent | convert xwd:- "$1"
}

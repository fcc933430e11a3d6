#!/usr/bin/env bash
# Ends a campaign with SIGTERM while it plays: it must stop, print its line as unfinished, keep saves that
# the game continues from, and leave no folder of its own behind.
# Usage: stopped.sh DRIVER ASSETS
set -euo pipefail
driver="$1" assets="$2"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/tmp"

TMPDIR="$work/tmp" "$driver" campaign --assets "$assets" --seed 1 --trace --keep-saves "$work/saves" \
    >"$work/out" 2>"$work/err" &
pid=$!
# Three battles in, the opening's lessons are behind it, so the saves continue where it stopped.
battles() { grep -c -E '^campaign: day [0-9]+: (won|lost) at' "$work/err" || true; }
for _ in $(seq 6000); do
    [ "$(battles)" -ge 3 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ "$(battles)" -ge 3 ] || { echo "the campaign never played three battles"; tail -5 "$work/err"; exit 1; }

kill -TERM "$pid"
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the campaign was still playing 30 s after SIGTERM"
    exit 1
fi
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -ne 0 ] || { echo "a stopped campaign ended as if it had played out"; exit 1; }
grep -q '"outcome": "unfinished"' "$work/out" || { echo "no unfinished line:"; cat "$work/out"; exit 1; }
grep -q "asked to stop" "$work/err" || { echo "the stop was not told:"; tail -3 "$work/err"; exit 1; }
[ -z "$(ls -A "$work/tmp")" ] || { echo "left behind: $(ls "$work/tmp")"; exit 1; }

printf 'await TitleScene 30\nwait 2\ntap continue_game_button\nawait WorldMapScene 90\n' |
    "$driver" run - --assets "$assets" --data-dir "$work/saves"
echo "stopped and continued"

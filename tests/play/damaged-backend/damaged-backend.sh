#!/usr/bin/env bash
# A game whose own backend database is spoilt between two runs: the second run sets the file aside, says so, and
# plays online on a new one that holds what the save remembered of the device account.
# Usage: damaged-backend.sh DRIVER ASSETS [driver options...]
set -euo pipefail
driver="$1" assets="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
play() {
    local script="$1"
    shift
    "$driver" run "$here/$script" --assets "$assets" --data-dir "$work/data" "$@" 2>"$work/$script.err" || {
        cat "$work/$script.err" >&2
        exit 1
    }
}
play before.play "$@"
# The file's first bytes say what it is: spoilt, it is no database at all.
printf 'not a database any more' | dd of="$work/data/backend.sqlite" conv=notrunc status=none
play after.play "$@"
grep -q "The game's account records were damaged. They were moved to $work/data/backend.damaged-" \
    "$work/after.play.err" || { echo "the player was not told" >&2; cat "$work/after.play.err" >&2; exit 1; }
ls "$work/data"/backend.damaged-*.sqlite >/dev/null

#!/usr/bin/env bash
# Makes data folders of games at each stage, for the monkey and the kill run to play on from: just past the
# opening, mid game, during the villain hunt, and after each ending. The campaign plays the first two from a new
# game; the hunt is the campaign's own story of a grown school, and the endings are played on from the stories.
# Usage: stages.sh DRIVER ASSETS OUT [MID_MINUTES]
# Each stage goes to OUT/<stage>; a stage already there is kept.
set -euo pipefail
driver="$1" assets="$2" out="$3" mid_minutes="${4:-90}"
stories="$(cd "$(dirname "$0")/../campaign" && pwd)"
mkdir -p "$out"
stage() {
    local name="$1"
    shift
    [ -d "$out/$name" ] && return 0
    "$driver" campaign --assets "$assets" --keep-saves "$out/$name.part" "$@" >"$out/$name.json"
    mv "$out/$name.part" "$out/$name"
}
story() {
    local name="$1" script="$2"
    [ -d "$out/$name" ] && return 0
    "$driver" run "$stories/$script" --assets "$assets" --data-dir "$out/$name.part" >/dev/null
    mv "$out/$name.part" "$out/$name"
}
stage opening --seed 1 --days 4
stage mid --seed 2 --minutes "$mid_minutes"
story hunt hunt.play
story last-day last-day.play
stage won --seed 1 --minutes 30 --data-dir "$out/hunt"
stage lost --seed 1 --minutes 30 --data-dir "$out/last-day"
for name in opening mid won lost; do
    echo "$name: $(cat "$out/$name.json")"
done

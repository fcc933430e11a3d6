#!/usr/bin/env bash
# Sets a story up with a play script in a folder of its own, then plays a campaign on from it, printing its line.
# Usage: from-story.sh DRIVER ASSETS SCRIPT [CAMPAIGN OPTIONS...]
set -euo pipefail
driver="$1" assets="$2" script="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$driver" run "$script" --assets "$assets" --data-dir "$work/saves" >/dev/null
"$driver" campaign --assets "$assets" --data-dir "$work/saves" "$@"

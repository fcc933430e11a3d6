#!/usr/bin/env bash
# One player's progress through a brazemire-server: Ann saves it from her map, logs in from a second data folder
# and loads it there. Then the text the server keeps for her is cut short, as a damaged disk would leave it, and
# a load on the second folder says so and changes nothing there.
# Usage: cloud-save.sh SERVER DRIVER ASSETS [driver options...]
set -euo pipefail
server="$1" driver="$2" assets="$3"
shift 3
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/serve.sh"
options=("$@")
play() {
    "$driver" run "$here/cloud/$1" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/$2" "${options[@]}"
}
play ann-saves.play first
play ann-loads.play second
# Half the text, kept to whole bytes: still hexadecimal, no longer a whole compressed stream.
# The server holds the file open and may be copying its log back into it: wait for the lock as it would.
sqlite3 -cmd ".timeout 5000" "$work/backend.sqlite" "UPDATE cloud_saves SET data = substr(data, 1, length(data) / 4 * 2) WHERE slot = 0"
play damaged-load.play second

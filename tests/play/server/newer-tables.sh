#!/usr/bin/env bash
# A brazemire-server that offers a newer tips table beside the game's own tables. The first run downloads and
# keeps it. The server then loses the file while still announcing its version: had the second run on the same
# data folder asked for the table again, its download would fail and the map would tell the packaged tips.
# Usage: newer-tables.sh SERVER DRIVER ASSETS
set -euo pipefail
server="$1" driver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
extra_tables="$here/tables"
source "$here/serve.sh"
play() {
    "$driver" run "$here/tables/$1" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/game"
}
play fetch-newer-tips.play
rm "$work/tables/tips.json"
play keep-newer-tips.play

#!/usr/bin/env bash
# A brazemire-server that offers a newer tips table beside the game's own tables. The first run downloads and
# keeps it. The server then loses the file while still announcing its version: had the second run on the same
# data folder asked for the table again, its download would fail and the map would tell the packaged tips.
# Usage: newer-tables.sh SERVER DRIVER ASSETS
set -euo pipefail
server="$1" driver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
mkdir "$work/tables"
cp "$assets"/a_jsons/*.json "$work/tables/"
cp "$here/tables/tips.json" "$work/tables/"
"$server" --listen 127.0.0.1:0 --db "$work/backend.sqlite" --tables "$work/tables" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/^brazemire-server: listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")"
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }
play() {
    "$driver" run "$here/tables/$1" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/game"
}
play fetch-newer-tips.play
rm "$work/tables/tips.json"
play keep-newer-tips.play

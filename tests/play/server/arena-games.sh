#!/usr/bin/env bash
# Two games on one brazemire-server: Ann cooks in the Paris arena, and Bob meets her dish there and stands
# in the city's ranking beside her. Each game keeps its own data folder, the server its own database.
# Usage: arena-games.sh SERVER DRIVER ASSETS
set -euo pipefail
server="$1" driver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
"$server" --listen 127.0.0.1:0 --db "$work/backend.sqlite" --tables "$assets/a_jsons" 2>"$work/server.log" &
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
    "$driver" run "$here/arena/$1" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/$2"
}
play ann-cooks.play ann
play bob-meets-ann.play bob

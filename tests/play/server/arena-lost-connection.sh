#!/usr/bin/env bash
# Ann cooks in the Paris arena on a brazemire-server; then Bob plays behind a proxy that drops the connection of
# his first request for the arena's rank details: that arena opens with the game's own challengers, and the next
# one, asked for again, shows Ann.
# Usage: arena-lost-connection.sh SERVER PROXY DRIVER ASSETS
set -euo pipefail
server="$1" proxy="$2" driver="$3" assets="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
"$server" --listen 127.0.0.1:0 --db "$work/backend.sqlite" --tables "$assets/a_jsons" 2>"$work/server.log" &
server_pid=$!
cleanup() {
    [ -n "${cut_PID:-}" ] && kill "$cut_PID" 2>/dev/null || true
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/^brazemire-server: listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")"
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }
"$driver" run "$here/arena/ann-cooks.play" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/ann"
coproc cut { exec "$proxy" "$port" getPvpCityRankDetails 1 600; }
read -r proxy_port <&"${cut[0]}"
"$driver" run "$here/arena-lost-connection.play" --server "http://127.0.0.1:$proxy_port" --assets "$assets" \
    --data-dir "$work/bob"

#!/usr/bin/env bash
# Ann cooks in the Paris arena on a brazemire-server; then Bob plays behind a proxy that drops the connection of
# his first request for the arena's rank details: that arena opens with the game's own challengers, and the next
# one, asked for again, shows Ann.
# Usage: arena-lost-connection.sh SERVER PROXY DRIVER ASSETS
set -euo pipefail
server="$1" proxy="$2" driver="$3" assets="$4"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/serve.sh"
trap '[ -n "${cut_PID:-}" ] && kill "$cut_PID" 2>/dev/null; stop_server' EXIT
"$driver" run "$here/arena/ann-cooks.play" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/ann"
coproc cut { exec "$proxy" "$port" getPvpCityRankDetails 1 600; }
read -r proxy_port <&"${cut[0]}"
"$driver" run "$here/arena-lost-connection.play" --server "http://127.0.0.1:$proxy_port" --assets "$assets" \
    --data-dir "$work/bob"

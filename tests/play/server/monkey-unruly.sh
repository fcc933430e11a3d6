#!/usr/bin/env bash
# Plays the monkey against a brazemire-server behind a proxy that misbehaves as MODE says (see unruly_proxy.cpp:
# slow, failing, away or mixed), and prints the proxy's tally of what it did to the requests.
# Usage: monkey-unruly.sh SERVER PROXY DRIVER ASSETS MODE [monkey options...]
set -euo pipefail
server="$1" proxy="$2" driver="$3" assets="$4" mode="$5"
shift 5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/serve.sh"
coproc unruly { exec "$proxy" "$port" "$mode" "${UNRULY_SEED:-1}" 86400 2>"$work/proxy.log"; }
unruly_pid=$unruly_PID
end_proxy() {
    kill "$unruly_pid" 2>/dev/null || true
    wait "$unruly_pid" 2>/dev/null || true
    cat "$work/proxy.log" >&2
}
trap 'end_proxy; stop_server' EXIT
read -r proxy_port <&"${unruly[0]}"
"$driver" monkey --server "http://127.0.0.1:$proxy_port" --assets "$assets" "$@"

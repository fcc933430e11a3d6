# Sourced by the scripts that play games on a real brazemire-server: starts one on a free loopback port, with
# its own database in a fresh folder, and stops it and removes the folder when the caller ends.
# Needs $server and $assets; sets $work (the folder, which also holds the games' data folders) and $port.
# With $extra_tables set, the server offers the game's tables with that folder's laid over them, from
# $work/tables, where the caller may change them while the server runs.
work="$(mktemp -d)"
tables="$assets/a_jsons"
if [ -n "${extra_tables:-}" ]; then
    mkdir "$work/tables"
    cp "$assets"/a_jsons/*.json "$extra_tables"/*.json "$work/tables/"
    tables="$work/tables"
fi
# The log is made before the server starts: the shell opens a background command's redirection only once it has
# forked, so a read below could otherwise come first, fail, and end the caller under set -e.
: >"$work/server.log"
"$server" --listen 127.0.0.1:0 --db "$work/backend.sqlite" --tables "$tables" 2>"$work/server.log" &
server_pid=$!
# A caller that starts more of its own sets its own trap, ending with stop_server.
stop_server() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_server EXIT
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/^brazemire-server: listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")"
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }

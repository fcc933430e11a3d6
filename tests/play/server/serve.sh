# Sourced by the scripts that play games on a real brazemire-server: starts one on a free loopback port, with
# its own database in a fresh folder, and stops it and removes the folder when the caller ends.
# Needs $server and $assets; sets $work (the folder, which also holds the games' data folders) and $port.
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

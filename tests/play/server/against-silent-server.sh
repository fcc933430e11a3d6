#!/usr/bin/env bash
# Plays a driver script against a backend that takes the connection and never answers.
# Usage: against-silent-server.sh LISTENER DRIVER SCRIPT [driver options...]
set -euo pipefail
listener="$1" driver="$2" script="$3"
shift 3
coproc silent { exec "$listener" 120; }
read -r port <&"${silent[0]}"
trap 'kill "$silent_PID" 2>/dev/null || true' EXIT
"$driver" run "$script" --server "http://127.0.0.1:$port" "$@"

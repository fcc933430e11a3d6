#!/usr/bin/env bash
# Two games on one brazemire-server: Ann cooks in the Paris arena, and Bob meets her dish there and stands
# in the city's ranking beside her. Each game keeps its own data folder, the server its own database.
# Usage: arena-games.sh SERVER DRIVER ASSETS
set -euo pipefail
server="$1" driver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/serve.sh"
play() {
    "$driver" run "$here/arena/$1" --server "http://127.0.0.1:$port" --assets "$assets" --data-dir "$work/$2"
}
play ann-cooks.play ann
play bob-meets-ann.play bob

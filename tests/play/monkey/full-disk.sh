#!/usr/bin/env bash
# Random play on a data folder whose disk fills now and then and is freed again: the game may say it cannot
# save, must go on, and must save what it gathered once there is room. The disk is a small tmpfs of a mount
# namespace of this run's own, which goes with it; where no such namespace can be made the play is skipped.
# Usage: full-disk.sh DRIVER ASSETS [monkey options...]
set -euo pipefail
driver="$1" assets="$2"
shift 2
small="$(mktemp -d)"
trap 'rmdir "$small" 2>/dev/null || true' EXIT
if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "no mount namespace can be made here: skipped" >&2
    exit 77
fi
report="$(unshare --mount --map-root-user sh -c '
    mount -t tmpfs -o size=6m tmpfs "$1" || exit 77
    small="$1" driver="$2" assets="$3"
    shift 3
    TMPDIR="$small" exec "$driver" monkey --assets "$assets" --fill-disk "$small/filler" "$@"
' full-disk "$small" "$driver" "$assets" "$@")"
echo "$report"
# A play in which the disk never filled, or filled without the game noticing, has not tried what it is for.
grep -q '"disk_filled": [1-9]' <<<"$report" || { echo "the disk never filled" >&2; exit 1; }
grep -q '"told_full": [1-9]' <<<"$report" || { echo "the game never met the full disk" >&2; exit 1; }

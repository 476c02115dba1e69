#!/bin/sh
# Remakes the README's two snapshots with the host: the title screen, and
# level 1 shortly after its build. Run from the project root after a build:
#   docs/snapshots.sh [path/to/quenmorrow]
# Each run is a fresh install with a throwaway store, so the user's own store
# is left alone.
set -e
host=${1:-build/default/quenmorrow}
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
printf 'wait 6.5\nsnapshot docs/title.png\n' | "$host" --fresh --store "$store/store" - >/dev/null
printf 'wait 2\nsnapshot docs/level.png\n' | "$host" --fresh --store "$store/store" --level 1 - >/dev/null

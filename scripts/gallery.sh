#!/usr/bin/env bash
# scripts/gallery.sh DIR [BUILD_DIR]: plays the whole game by the touches of
# tests/scenarios/whole_game.play, on the system its first line names, and writes into DIR a picture of every view it enters, before
# and after each change there (shot_NNN.png), index.txt (each picture's file and view path) and
# sheet.png, a contact sheet of them all with each view's path under its tile. It fails when a
# view draws a missing or empty picture, or when the play does not reach its end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: scripts/gallery.sh DIR [BUILD_DIR]}
build=${2:-$root/build}
if [ ! -x "$build/quarvel" ]; then
    echo "gallery: no game at $build/quarvel; build it first (./test or cmake --build build)" >&2
    exit 2
fi
mkdir -p "$dir"
rm -f "$dir"/shot_*.png "$dir"/index.txt "$dir"/sheet.png
script="$root/tests/scenarios/whole_game.play"
args=$(sed -n '1s/^# args: //p' "$script")
# shellcheck disable=SC2086  # the script's options, word by word
SDL_AUDIODRIVER=dummy "$build/quarvel" --headless --script "$script" $args --fresh-store --store "$dir/gallery.db" --content "$build/content" --gallery "$dir"

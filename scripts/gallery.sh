#!/usr/bin/env bash
# scripts/gallery.sh DIR [BUILD_DIR]: plays the whole game by the touches of
# tests/scenarios/whole_game.play, on the system its first line names, then on android the
# views that play does not open (tests/gallery/more_views.play: a new game, the settings menu,
# the exit dialog, the offline notice, a hint page), and writes into DIR a picture of every
# view entered, before and after each change there (shot_NNN.png), index.txt (each picture's
# file and view path) and sheet.png, a contact sheet of them all with each view's path under
# its tile. It fails when a view draws a missing or empty picture, or a play does not reach
# its end.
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
play() {  # SCRIPT OPTIONS...: one play into the gallery, carried on from the plays before
    local script=$1
    shift
    SDL_AUDIODRIVER=dummy "$build/quarvel" --headless --script "$script" "$@" --fresh-store \
        --store "$dir/gallery.db" --content "$build/content" --gallery "$dir"
}
whole="$root/tests/scenarios/whole_game.play"
read -r -a args <<< "$(sed -n '1s/^# args: //p' "$whole")"
play "$whole" "${args[@]}"
play "$root/tests/gallery/more_views.play" --os android

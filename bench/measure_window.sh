#!/usr/bin/env bash
# Measures the game in a real window under Xvfb with SDL's software renderer, and prints the
# median of several runs of each figure, each run's value beside it, and the size of the
# window and of the screen it was measured at:
#   first frame   process start to the first frame on the screen (ms), the processor time the
#                 process had used by then (ms, all threads), and where the time went: loading
#                 and linking (process start to main), the display's connection, the content
#                 (loaded meanwhile), the game's start, the window's, the first frame's pictures
#                 and drawing
#   menu CPU      CPU of the menu with its snow over 15 s (% of one core), from 10 s on (the
#                 loader takes 8 s)
#   room CPU      CPU of room one left idle over 15 s (% of one core)
#   peak memory   the most resident memory of a walk through the rooms, there, back and
#                 there again (MB)
#   switch N      the longest frame of the first switch into each room, and the longest of
#                 the later ones, from the menu on (ms)
# Usage: bench/measure_window.sh [BUILD_DIR]   (RUNS=5, ACCEL="0 1": SDL_FRAMEBUFFER_ACCELERATION
# values to measure, 0 = the window's frame blitted straight, 1 = through a software OpenGL)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-5}
accels=${ACCEL:-"0 1"}
game=$build/quarvel
[ -x "$game" ] || { echo "no $game: build first"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb"; exit 1; }

work=$(mktemp -d); [ -n "${KEEP:-}" ] && echo "work folder $work"
display=:$((200 + RANDOM % 500))
screen=1280x800x24
Xvfb "$display" -screen 0 $screen -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
# A sound device that mixes in real time without hardware, so that the music costs what it does.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run_game() { "$game" --store "$work/store.db" --fresh-store --content "$build/content" "$@"; }

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hwm_of() { awk '/VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# The median of the values on standard input, then each run's value in the order of the runs.
runs_of() { local v; v=$(cat); printf '%s  (runs: %s)' "$(echo "$v" | median)" "$(echo $v)"; }

# CPU % of one core of a game started with the given environment, from $2 s to $2 + 15 s.
cpu_share() {
    local envs=$1 from=$2
    env $envs ${WRAP:-} "$game" --store "$work/store.db" --fresh-store --content "$build/content" >"$work/cpu.log" 2>&1 &
    local pid=$!
    sleep "$from"
    local a; a=$(cpu_of $pid); sleep 15; local b; b=$(cpu_of $pid)
    kill -TERM $pid; wait $pid 2>/dev/null || true
    awk -v a="$a" -v b="$b" -v t="$ticks" 'BEGIN {printf "%.2f\n", (b - a) / t / 15 * 100}'
}

rooms="main f1 f2 f3"
# The rooms lie in a row and a player walks from one to the next: there and back, and there
# again, so that every room is entered a first time and again from either side.
tour_rooms="main f1 f2 f3 f2 f1 main f1 f2 f3"
for accel in $accels; do
    export SDL_FRAMEBUFFER_ACCELERATION=$accel
    : >"$work/first"; : >"$work/menu"; : >"$work/room"; : >"$work/peak"; : >"$work/tour"
    : >"$work/firstcpu"; : >"$work/stages"; size=""
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s.%N)
        QUARVEL_EXIT_AFTER_FIRST_FRAME=1 run_game >"$work/first.log" 2>&1 || true
        line=$(grep 'first frame drawn at' "$work/first.log" || true)
        at=$(echo "$line" | sed -n 's/.*first frame drawn at \([0-9.]*\) ms.*/\1/p')
        awk -v s="$start" -v a="$at" 'BEGIN {printf "%.1f\n", a - s * 1000}' >>"$work/first"
        echo "$line" | sed -n 's/.* \([0-9.]*\) ms of CPU.*/\1/p' >>"$work/firstcpu"
        size=$(echo "$line" | sed -n 's/.* \([0-9]*x[0-9]*\) pixels.*/\1/p')
        # Each stage's share: from the one before to its own mark.
        echo "$line" | awk -v s="$start" '{
            main = 0
            if (match($0, /from main at [0-9.]+/)) main = substr($0, RSTART + 13, RLENGTH - 13)
            printf "link %.1f", main - s * 1000
            last = 0
            n = split("display content game window frame", names, " ")
            for (k = 1; k <= n; ++k)
                if (match($0, " " names[k] " \\+[0-9.]+")) {
                    t = substr($0, RSTART + length(names[k]) + 3, RLENGTH - length(names[k]) - 3)
                    printf " %s %.1f", names[k], t - last
                    last = t
                }
            printf "\n"
        }' >>"$work/stages"

        cpu_share "" 10 >>"$work/menu"
        cpu_share "QUARVEL_MEASURE_TOUR=main QUARVEL_MEASURE_START_MS=10000 QUARVEL_MEASURE_HOLD_MS=30000" 13 >>"$work/room"

        tour=$(echo $tour_rooms | tr ' ' ,)
        QUARVEL_MEASURE_TOUR=$tour QUARVEL_MEASURE_START_MS=10000 QUARVEL_MEASURE_STEP_MS=2500 "$game" --store "$work/store.db" --fresh-store \
            --content "$build/content" >"$work/tour.log" 2>&1 &
        pid=$!
        peak=0
        while kill -0 $pid 2>/dev/null; do
            h=$(hwm_of $pid); [ -n "$h" ] && [ "$h" -gt "$peak" ] && peak=$h
            sleep 0.2
        done
        wait $pid || true
        echo "$peak" | awk '{printf "%.1f\n", $1 / 1024}' >>"$work/peak"
        sed -n 's/.*tour step \([0-9]*\) [^:]*: longest frame \([0-9.]*\) ms/\1 \2/p' "$work/tour.log" >>"$work/tour"
    done
    echo "SDL_FRAMEBUFFER_ACCELERATION=$accel, medians of $runs runs, a window of ${size:-?} pixels on a $screen screen:"
    echo "  first frame          $(runs_of <"$work/first") ms"
    echo "  first frame CPU      $(runs_of <"$work/firstcpu") ms"
    # Where the first frame's time went, stage by stage (the content loads while the display
    # connects, so its share is what the start waited for it beyond that).
    for stage in link display content game window frame; do
        printf '    %-18s %s ms\n' "$stage" "$(awk -v k=$stage '{for (i = 1; i < NF; i += 2) if ($i == k) print $(i + 1)}' "$work/stages" | runs_of)"
    done
    echo "  menu with snow CPU   $(runs_of <"$work/menu") % of a core"
    echo "  room one idle CPU    $(runs_of <"$work/room") % of a core"
    echo "  peak memory          $(runs_of <"$work/peak") MB"
    # "first": the step that enters the room for the first time; "again": the longest of the
    # later steps into it, each a median over the runs.
    for room in $rooms; do
        first=0; again=""
        step=0
        for r in $tour_rooms; do
            step=$((step + 1))
            [ "$r" = "$room" ] || continue
            if [ "$first" = 0 ]; then first=$step; else again="$again $step"; fi
        done
        echo "  switch to $room (first)  longest frame $(awk -v n=$first '$1 == n {print $2}' "$work/tour" | runs_of) ms"
        worst=0
        for k in $again; do
            m=$(awk -v n=$k '$1 == n {print $2}' "$work/tour" | median)
            worst=$(awk -v a="$worst" -v b="$m" 'BEGIN {print (b > a ? b : a)}')
        done
        echo "  switch to $room (again)  longest frame $worst ms"
    done
done

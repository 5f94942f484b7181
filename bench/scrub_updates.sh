#!/bin/bash
# How often the window's main picture changes while the timeline is dragged:
# the full show paused at 1:40 (so that only the drag changes the picture),
# the course's previews ready, then xdotool drags the pointer along the bar
# and back, MOVES steps a way, a step every STEP_MS. The probe
# (bench/window_probe.c) hashes the picture above the timeline at every
# present; a change of hash is an update of the main picture (a preview or a
# landed screen).
#
#   bench/scrub_updates.sh [BUILD_DIR] [MOVES] [STEP_MS] [WINDOW]   (build/release, 75, 14, 960x720)
#   (PROBE=path/to/demo_window_probe.so for a build without one)
set -euo pipefail
build_dir=${1:-build/release}
moves=${2:-75}
step_ms=${3:-14}
window=${4:-960x720}
demo=$(realpath "$build_dir/bin/demo")
probe=$(realpath "${PROBE:-$build_dir/lib/demo_window_probe.so}")
work=$(mktemp -d)
export SDL_AUDIODRIVER=dummy
# A display of our own: Xvfb picks a free number and writes it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
width=${window%x*}
height=${window#*x}
(cd "$work" && PRESENT_PICTURE_LOG="$work/pictures.txt" LD_PRELOAD="$probe" "$demo" --no-music --window "$window" --at 1:40 >/dev/null 2>&1) &
demo_pid=$!
w=$(xdotool search --sync --onlyvisible --name '^demo( |$)' | head -1)
sleep 2  # the course and its previews
xdotool windowfocus "$w" key Pause
sleep 0.5
y=$((height - 8))
x0=$((width / 10))
x1=$((width * 9 / 10))
xdotool mousemove --window "$w" "$x0" "$y" mousedown 1
start=$(date +%s%N)
for way in 1 2; do
    for i in $(seq 0 "$moves"); do
        if [ "$way" = 1 ]; then x=$((x0 + (x1 - x0) * i / moves)); else x=$((x1 - (x1 - x0) * i / moves)); fi
        xdotool mousemove --window "$w" "$x" "$y"
        sleep "$(awk -v ms="$step_ms" 'BEGIN { print ms / 1000 }')"
    done
done
end=$(date +%s%N)
xdotool mouseup 1
sleep 0.5
xdotool windowfocus "$w" key ctrl+q
wait "$demo_pid" || true
awk -v start="$start" -v end="$end" '
    $1 >= start && $1 <= end && $2 != last { if (n) { gap = ($1 - at) / 1e6; if (gap > longest) longest = gap } ++n; at = $1 }
    { last = $2 }
    END {
        s = (end - start) / 1e9
        printf "drag of %.2f s: %d updates of the main picture, %.1f a second, the longest gap %.0f ms\n", s, n, n / s, longest
    }' "$work/pictures.txt"

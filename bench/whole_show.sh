#!/usr/bin/env bash
# Whole runs of the show, measured (the figures of docs/performance.md):
#   1. headless on the simulated clock with no output: host time of the full show;
#   2. the host time of every frame, per part (demo_frame_times);
#   3. the first frame in a window: wall time from start to the first present;
#   4. the full show in a window under Xvfb (default profile, vsync on, music on
#      the dummy audio driver): average CPU and peak memory.
#   bench/whole_show.sh [BUILD_DIR] [RUNS]       (defaults: build/release, 5)
# WINDOW=0 skips 3 and 4 (4 takes the show's 4.5 minutes).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build/release}"
runs="${2:-5}"
demo="$build_dir/bin/demo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "== headless full show, no output ($runs runs)"
"$demo" --headless --trace trace.jsonl >/dev/null
show_s=$(tail -n 1 trace.jsonl | sed -n 's/.*"ms":\([0-9.]*\).*/\1/p' | awk '{print $1 / 1000}')
for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f "%e %U %S" -o time.txt "$demo" --headless >/dev/null
    cat time.txt
done | sort -n | awk -v show="$show_s" '
    { wall[NR] = $1; cpu[NR] = $2 + $3 }
    END {
        printf "show %.1f s; host wall s: best %.3f median %.3f worst %.3f\n", show, wall[1], wall[int((NR + 1) / 2)], wall[NR]
        printf "times real time: best %.0f, median %.0f\n", show / wall[1], show / wall[int((NR + 1) / 2)]
    }'

echo "== host time per frame, per part (3 runs; the least of the three worst frames is the part's own cost)"
for i in 1 2 3; do "$build_dir/bin/demo_frame_times" >"frames$i.txt"; done
cat frames1.txt
awk '$1 == "part" && $2 ~ /^[0-9]+$/ {
        key = $1 " " $2
        if (!(key in least) || $6 + 0 < least[key]) least[key] = $6 + 0
        if ($9 + 0 > display[key]) display[key] = $9 + 0
        if (!(key in order)) { order[key] = ++n; keys[n] = key }
    }
    END {
        worst = 0
        for (i = 1; i <= n; ++i) {
            printf "%-8s worst show frame %8.1f us (least of 3 runs)\n", keys[i], least[keys[i]]
            if (least[keys[i]] > worst) { worst = least[keys[i]]; at = keys[i] }
        }
        printf "most expensive show frame: %.1f us in %s\n", worst, at
    }' frames1.txt frames2.txt frames3.txt

[ "${WINDOW:-1}" = 0 ] && exit 0
probe="$build_dir/lib/demo_window_probe.so"
export SDL_AUDIODRIVER=dummy

echo "== first frame in a window ($runs runs)"
for ((i = 0; i < runs; ++i)); do
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        start=$(date +%s.%N)
        LD_PRELOAD="$1" "$2" --until 0.5 2>&1 >/dev/null | sed -n "s/^first frame at //p" |
            awk -v start="$start" "{ printf \"%.1f\\n\", (\$1 - start) * 1000 }"
    ' _ "$probe" "$demo"
done | sort -n | awk '{ ms[NR] = $1 } END { printf "first frame after start, ms: best %.1f median %.1f worst %.1f\n", ms[1], ms[int((NR + 1) / 2)], ms[NR] }'

echo "== full show in a window under Xvfb (default profile, vsync on, music)"
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v -o window-time.txt "$demo" >/dev/null 2>&1
awk -F': ' '
    /User time/ { user = $2 } /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); wall = (n == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
    /Maximum resident/ { rss = $2 }
    END {
        printf "wall %.1f s, cpu %.1f s: %.1f %% of one core on average; peak memory %.1f MB\n", wall, user + sys, 100 * (user + sys) / wall, rss / 1024
    }' window-time.txt

#!/bin/bash
# The moments the window presents, and what displays of 60, 120 and 144 Hz
# show of them. Under Xvfb, which has no vsync and says no refresh rate, the
# probe (bench/window_probe.c) makes the display say each rate in turn, and
# notes the time of every frame handed to the window. The machine's clock
# follows the wall clock in the window, so the show times of the presented
# frames are spaced as these times are.
#
# A display shows at each refresh the newest frame presented before it; with
# vsync the presents keep step with the refreshes, which the figures model by
# placing the refreshes half a period after the first present.
#
#   bench/present_times.sh [BUILD_DIR] [SECONDS]   (default build/release, 20)
set -euo pipefail
build_dir=${1:-build/release}
seconds=${2:-20}
demo="$build_dir/bin/demo"
probe="$build_dir/lib/demo_window_probe.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The greetings ring: it draws the most frames a second of the show.
for said in 0 60 120 144; do
    log="$work/presents-$said.txt"
    if [ "$said" = 0 ]; then hz=(); else hz=(PRESENT_PROBE_HZ="$said"); fi
    xvfb-run -a -s "-screen 0 1280x1024x24" env PRESENT_LOG="$log" "${hz[@]}" LD_PRELOAD="$probe" \
        "$demo" --until "$seconds" WARP C >/dev/null 2>&1
    if [ "$said" = 0 ]; then displays="60 120 144"; else displays=$said; fi
    for display in $displays; do
        awk -v said="$said" -v display="$display" '
            { t[NR] = $1 / 1e6 }  # ms
            END {
                n = NR
                for (i = 2; i <= n; ++i) { d = t[i] - t[i - 1]; sum += d; sq += d * d }
                mean = sum / (n - 1); sd = sqrt(sq / (n - 1) - mean * mean)
                # What the display shows: the newest present before each refresh.
                period = 1000 / display; j = 1; last = -1; m = 0; repeats = 0; refreshes = 0
                for (v = t[1] + period / 2; v < t[n]; v += period) {
                    while (j < n && t[j + 1] <= v) ++j
                    ++refreshes
                    if (last >= 0) {
                        if (t[j] == last) ++repeats; else step[++m] = t[j] - last
                    }
                    last = t[j]
                }
                # Shell sort: mawk has no asort.
                for (gap = int(m / 2); gap > 0; gap = int(gap / 2))
                    for (i = gap + 1; i <= m; ++i)
                        for (k = i; k > gap && step[k - gap] > step[k]; k -= gap) { x = step[k]; step[k] = step[k - gap]; step[k - gap] = x }
                printf "presenting at %-7s presents every %5.2f ms (sd %.2f); a %3d Hz display: %d refreshes, %d show the frame before again; steps between the moments shown, ms: min %.1f median %.1f p95 %.1f max %.1f\n",
                       said == 0 ? "70 Hz" : said " Hz", mean, sd, display, refreshes, repeats,
                       step[1], step[int((m + 1) / 2)], step[int(m * 0.95)], step[m]
            }' "$log"
    done
done

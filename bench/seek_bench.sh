#!/usr/bin/env bash
# How long a seek takes: the show run up to a moment on the simulated clock
# with nothing shown, and the music rendered up to the same sample. Each
# moment is one process, `demo --headless --at T` stopping 10 ms later with a
# WAV file (so that the music's jump is in the figure too); the figure also
# holds the process's start-up, a few milliseconds. Moments: every part's
# start on the full show's course and its last second.
#   bench/seek_bench.sh [BUILD_DIR] [RUNS]       (defaults: build/release, 3)
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$source_dir/build/release}" && pwd)"
runs="${2:-3}"
demo="$build_dir/bin/demo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

"$demo" --headless --trace course.jsonl >/dev/null
end_ms=$(tail -n 1 course.jsonl | sed -n 's/.*"ms":\([0-9.]*\).*/\1/p')
moments=$(sed -n 's/.*"ms":\([0-9.]*\),"event":"part_start".*/\1/p' course.jsonl | awk '{ printf "%.3f\n", $1 / 1000 }')
moments="$moments $(awk -v e="$end_ms" 'BEGIN { printf "%.3f", e / 1000 - 1 }')"

echo "moment s   best s   median s (of $runs)"
for at in $moments; do
    until=$(awk -v a="$at" 'BEGIN { printf "%.3f", a + 0.01 }')
    for ((i = 0; i < runs; ++i)); do
        start=$(date +%s%N)
        "$demo" --headless --at "$at" --until "$until" --wav seek.wav >/dev/null
        echo $(( $(date +%s%N) - start ))
    done | sort -n | awk -v at="$at" '{ t[NR] = $1 / 1e9 } END { printf "%8.1f  %7.3f  %7.3f\n", at, t[1], t[int((NR + 1) / 2)] }'
done | tee seeks.txt
sort -k3 -n seeks.txt | tail -n 1 | awk '{ printf "worst seek (median): %.3f s, to %.1f s\n", $3, $1 }'

#!/usr/bin/env bash
# Times a recording of the whole show and sets it against the show's own
# length, and reports its size: the recording should take at most half of it.
#   bench/record_bench.sh [BUILD_DIR] [NAME.mp4|NAME.mkv] [OPTIONS] [SHOW COMMAND LINE...]
#   bench/record_bench.sh build/release show.mp4 --record-fast   # the quickest encoding
#   CORES=2 bench/record_bench.sh      # on two processor cores only, like a small machine
# Exits with 1 when the recording took longer than half the show.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
name=${2:-show.mp4}
shift $(($# < 2 ? $# : 2))
demo="$build/bin/demo"
[ -x "$demo" ] || { echo "record_bench: no $demo (build first, or name the build folder)" >&2; exit 2; }
for tool in ffmpeg ffprobe; do
    command -v "$tool" >/dev/null || { echo "record_bench: needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
if [ -n "${CORES:-}" ]; then pin=(taskset -c "0-$((CORES - 1))"); fi

start=$(date +%s.%N)
"${pin[@]}" "$demo" --record "$work/$name" "$@" 2>"$work/err" || { cat "$work/err" >&2; exit 2; }
end=$(date +%s.%N)

echo "ffprobe of $name:"
ffprobe -v error -show_entries stream=codec_name,width,height,pix_fmt,r_frame_rate,avg_frame_rate,nb_frames,sample_rate,channels,duration \
    -of compact=p=0 "$work/$name" | sed 's/^/  /'
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$name")
size=$(stat -c %s "$work/$name")
awk -v took="$(echo "$end - $start" | bc)" -v shown="$length" -v size="$size" -v cores="${CORES:-all}" 'BEGIN {
    ratio = took / shown
    printf "recorded %.1f s of show in %.1f s on %s cores: %.2f of its length (at most 0.5 wanted), %.0f MB (%.1f Mbit/s)\n",
           shown, took, cores, ratio, size / 1e6, size * 8 / shown / 1e6
    exit ratio <= 0.5 ? 0 : 1
}'

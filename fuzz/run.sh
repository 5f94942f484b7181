#!/usr/bin/env bash
# Builds the fuzzers with clang (ASan + UBSan) and runs each for a bounded time.
#   fuzz/run.sh [SECONDS_EACH] [BUILD_DIR]     (defaults: 60, build/fuzz)
# Seeds are written fresh into BUILD_DIR/corpus/<fuzzer>/ on every run; what the
# fuzzers add there is kept for the next run. A crash, a leak, a sanitizer
# report or a broken property fails the script and leaves the input in
# BUILD_DIR/artifacts/.
set -euo pipefail
seconds="${1:-60}"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${2:-$source_dir/build/fuzz}"
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDEMO_FUZZ=ON -DDEMO_BUILD_TESTS=OFF -DDEMO_BUILD_BENCH=OFF >/dev/null
fuzzers=(pcx256_fuzz pcx16_fuzz options_fuzz keys_fuzz)
cmake --build "$build_dir" -j "$jobs" --target "${fuzzers[@]}" >/dev/null

corpus="$build_dir/corpus"
mkdir -p "$corpus" "$build_dir/artifacts"
for f in "${fuzzers[@]}"; do mkdir -p "$corpus/$f"; done

# Little-endian 16-bit value as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
# A 128-byte PCX header: xmax ymax bytes_per_line planes bits_per_pixel [palette escapes].
header() {
    local palette="${6:-}"
    local out="\\x0a\\x05\\x01\\x$(printf %02x "$5")\\x00\\x00\\x00\\x00$(le16 "$1")$(le16 "$2")"
    out+="\\x48\\x00\\x48\\x00$palette"
    printf "$out"
    local written=$((16 + ${#palette} / 4))
    head -c $((65 - written)) /dev/zero
    printf "\\x$(printf %02x "$4")$(le16 "$3")"
    head -c 60 /dev/zero
}
# N bytes 0, K, 2K, ... (mod 256) as printf escapes.
ramp() { for ((i = 0; i < $1; ++i)); do printf '\\x%02x' $(((i * $2) & 255)); done; }

# 256 colours: 4 x 3 pixels with a run across rows, a literal 192, then the palette.
{ header 3 2 4 1 8; printf '\xc6\x07\xc0\x01\x02\xc3\x09\xc1\xc1\x05'; printf '\x0c'; printf "$(ramp 768 5)"; } \
    >"$corpus/pcx256_fuzz/seed-4x3"
# 256 colours: padding columns (BytesPerLine 6 for 5 pixels) and data that ends early.
{ header 4 1 6 1 8; printf '\x01\x02\x03\x04\x05\x00\xc2\x08'; printf '\x0c'; printf "$(ramp 768 3)"; } \
    >"$corpus/pcx256_fuzz/seed-padded"
# 16 colours: 12 x 2 in four planes of 2 bytes a line, palette in the header.
{ header 11 1 2 4 1 "$(ramp 48 17)"; printf '\x80\x10\xff\xf0\x00\x00\xc2\xaa\xc4\x55\x0f\x00\x81\x00'; } \
    >"$corpus/pcx16_fuzz/seed-12x2"
{ header 7 0 1 4 1 "$(ramp 48 5)"; printf '\xc4\x00'; } >"$corpus/pcx16_fuzz/seed-blank"

printf -- '--headless\x00--trace\x00t.jsonl\x00--until\x0030\x00WARP\x005' >"$corpus/options_fuzz/seed-headless"
printf -- '--window=800x600\x00--scale\x00fit\x00--volume\x0050\x00--machine\x00fast\x00--\x00NOSOUND' \
    >"$corpus/options_fuzz/seed-window"
printf -- '--keys\x002.5:esc,10:space,12:a\x00--fps=30\x00--record-size\x00640x480\x00--record\x00s.mkv' \
    >"$corpus/options_fuzz/seed-keys"
printf -- '--assets\x00dir\x00--no-music\x00--final\x00f.png\x00--frames\x00fr\x00--part-frames\x00p' \
    >"$corpus/options_fuzz/seed-outputs"
printf '2.5:esc,10:space,12:a' >"$corpus/keys_fuzz/seed-names"
printf '0:f12,1e3:up,0.001:x,7:backspace' >"$corpus/keys_fuzz/seed-mixed"

dictionary() {
    case "$1" in
        options_fuzz) echo "-dict=$source_dir/fuzz/options.dict" ;;
        keys_fuzz) echo "-dict=$source_dir/fuzz/keys.dict" ;;
    esac
}

status=0
for f in "${fuzzers[@]}"; do
    echo "fuzz: $f for ${seconds} s" >&2
    log="$build_dir/$f.log"
    # shellcheck disable=SC2046
    if ! "$build_dir/bin/$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$f-" $(dictionary "$f") \
        "$corpus/$f" >"$log" 2>&1; then
        echo "fuzz: $f FAILED, see $log and $build_dir/artifacts/" >&2
        tail -n 40 "$log" >&2
        status=1
        continue
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -n 2 >&2 || true
done
exit "$status"

#!/usr/bin/env bash
# Checks that two builds show the same frames, byte for byte: every frame of
# the full show, the closing roll, the silent screen and a message screen
# (--frames, 70 per second), compared by checksum.
#   bench/same_frames.sh BUILD_DIR_A BUILD_DIR_B
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR_A BUILD_DIR_B" >&2; exit 2; }
# The runs happen in a scratch folder, so the builds are named absolutely.
a="$(cd "$1" && pwd)"
b="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

paths=("" "WARP E" "--keys 4:esc NOSOUND" "--keys 2:esc FIZZBANG")
checksums() {  # BUILD_DIR OUTPUT_FILE
    : >"$2"
    for p in "${paths[@]}"; do
        rm -rf "$work/frames"
        # shellcheck disable=SC2086
        (cd "$work" && "$1/bin/demo" --headless --frames frames $p >/dev/null)
        (cd "$work/frames" && find . -name '*.png' -print0 | sort -z | xargs -0 md5sum | sed "s|^|[${p:-full show}] |") >>"$2"
    done
}
checksums "$a" "$work/a.txt"
checksums "$b" "$work/b.txt"
frames=$(wc -l <"$work/a.txt")
if cmp -s "$work/a.txt" "$work/b.txt"; then
    echo "same frames: all $frames identical"
else
    echo "same frames: DIFFERENT" >&2
    diff "$work/a.txt" "$work/b.txt" | head -n 20 >&2
    exit 1
fi

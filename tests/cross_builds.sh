#!/usr/bin/env bash
# Checks that other compilers and CPUs compute the same show as the reference
# build: gcc and clang for x86-64-v3 (which has fused multiply-add) and gcc for
# 64-bit ARM, run under qemu-user. Each build must give the reference's
# pictures and music byte for byte, its trace on every path, and its final
# screen at moments in every part (a quarter, half and three quarters into
# each part, taken from the reference's trace).
#   tests/cross_builds.sh [REFERENCE_BUILD_DIR [VARIANT...]]
#     default reference: build/release; variants: gcc-x86-64-v3 clang-x86-64-v3 gcc-aarch64
#   SOURCE_DIR=DIR builds another checkout (default: this one); builds go to
#   CROSS_BUILD_DIR (default: build/cross).
# Needs clang, g++-aarch64-linux-gnu, qemu-user and the arm64 -dev packages
# (./run cross installs them).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="$(cd "${SOURCE_DIR:-$here}" && pwd)"
reference="$(cd "${1:-$here/build/release}" && pwd)"
shift || true
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(gcc-x86-64-v3 clang-x86-64-v3 gcc-aarch64)
builds="${CROSS_BUILD_DIR:-$here/build/cross}"
jobs="${CROSS_BUILD_JOBS:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

configure() {  # VARIANT BUILD_DIR
    local common=(-S "$source_dir" -B "$2" -DCMAKE_BUILD_TYPE=Release -DDEMO_BUILD_TESTS=OFF -DDEMO_BUILD_BENCH=OFF)
    case "$1" in
        gcc-x86-64-v3) CC=gcc CXX=g++ cmake "${common[@]}" -DCMAKE_C_FLAGS=-march=x86-64-v3 -DCMAKE_CXX_FLAGS=-march=x86-64-v3 ;;
        clang-x86-64-v3) CC=clang CXX=clang++ cmake "${common[@]}" -DCMAKE_C_FLAGS=-march=x86-64-v3 -DCMAKE_CXX_FLAGS=-march=x86-64-v3 ;;
        gcc-aarch64) cmake "${common[@]}" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchains/aarch64-linux-gnu.cmake" ;;
        *) echo "cross builds: unknown variant $1" >&2; exit 2 ;;
    esac
}
runner() {  # VARIANT: the command prefix that runs its program
    case "$1" in gcc-aarch64) echo qemu-aarch64 ;; *) echo env ;; esac
}

# The paths whose traces are compared, and the moments whose screens are.
paths=("" "WARP 1" "WARP 2" "WARP 3" "WARP 4" "WARP 5" "WARP 6" "WARP 7" "WARP 8" "WARP 9" "WARP A"
       "WARP B" "WARP C" "WARP D" "--machine unpaced WARP E" "--keys 4:esc NOSOUND" "--keys 2:esc FIZZBANG")
"$reference/bin/demo" --headless --trace "$work/reference.jsonl" >/dev/null
# Part starts and the show's end, in ms; three moments inside each part.
mapfile -t moments < <(sed -n 's/^{"ms":\([0-9.]*\),"event":"\(part_start\|quit\)".*/\1/p' "$work/reference.jsonl" |
    awk 'NR > 1 { for (k = 1; k <= 3; k++) printf "%.3f\n", (prev + (($1 - prev) * k) / 4) / 1000 } { prev = $1 }')

# results DEMO_COMMAND... OUTPUT_DIR: traces of every path and final screens at every moment.
results() {
    local out="${*: -1}" demo=("${@:1:$#-1}") i=0
    mkdir -p "$out"
    for p in "${paths[@]}"; do
        # shellcheck disable=SC2086
        (cd "$out" && "${demo[@]}" --headless --trace "path$i.jsonl" $p >/dev/null 2>&1) || true
        i=$((i + 1))
    done
    for m in "${moments[@]}"; do
        "${demo[@]}" --headless --until "$m" --final "$out/at-$m.png" >/dev/null
    done
    (cd "$out" && md5sum ./*.jsonl ./*.png) >"$out.md5"
}

results "$reference/bin/demo" "$work/reference"
failures=0
for v in "${variants[@]}"; do
    start=$SECONDS
    dir="$builds/$v"
    configure "$v" "$dir" >"$work/$v-configure.txt" 2>&1 || { cat "$work/$v-configure.txt" >&2; exit 1; }
    cmake --build "$dir" -j "$jobs" --target demo >"$work/$v-build.txt" 2>&1 || { tail -n 40 "$work/$v-build.txt" >&2; exit 1; }
    problems=()
    for asset in "$reference"/share/demo/*; do
        cmp -s "$asset" "$dir/share/demo/$(basename "$asset")" || problems+=("asset $(basename "$asset") differs")
    done
    # shellcheck disable=SC2046
    results $(runner "$v") "$dir/bin/demo" "$work/$v"
    while read -r line; do problems+=("$line"); done < <(diff "$work/reference.md5" "$work/$v.md5" |
        sed -n 's/^> [0-9a-f]*  \.\/\(.*\)/\1 differs/p')
    if [ ${#problems[@]} -eq 0 ]; then
        echo "cross builds: $v same show (${#paths[@]} traces, ${#moments[@]} screens, assets; $((SECONDS - start)) s)"
    else
        echo "cross builds: $v DIFFERENT: ${problems[*]}" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || { echo "cross builds: $failures of ${#variants[@]} differ" >&2; exit 1; }
echo "cross builds: all ${#variants[@]} compute the same show"

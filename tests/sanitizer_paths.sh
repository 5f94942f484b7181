#!/usr/bin/env bash
# Every path of the show, headless, under AddressSanitizer and
# UndefinedBehaviorSanitizer: the full show (with its frames drawn and with
# those nobody sees skipped), each part code, NOSOUND and a
# recipient's screen, each ending through its own exit with a clean report;
# then the damaged-picture table against the same binary.
#   tests/sanitizer_paths.sh [BUILD_DIR]    (default: the debug preset, build/debug)
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
cd "$source_dir"
jobs="${SANITIZER_BUILD_JOBS:-$(nproc)}"
if [ $# -ge 1 ]; then
    build_dir="$1"
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DDEMO_SANITIZE=ON >/dev/null
else
    build_dir="$source_dir/build/debug"
    cmake --preset debug >/dev/null
fi
cmake --build "$build_dir" -j "$jobs" --target demo demo_tests >/dev/null

demo="$build_dir/bin/demo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=99"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failures=0
# run NAME EXPECTED_LAST_EVENT DEMO_ARGUMENTS...
run() {
    local name="$1" expected="$2"
    shift 2
    local dir="$work/$name"
    mkdir -p "$dir"
    local start=$SECONDS status=0
    (cd "$dir" && "$demo" --headless --trace t.jsonl "$@" >out.txt 2>err.txt) || status=$?
    local last
    last="$(tail -n 1 "$dir/t.jsonl" 2>/dev/null | sed -n 's/.*"event":"\([a-z_]*\)".*/\1/p')"
    local problem=""
    if [ "$status" -ne 0 ]; then problem="exit code $status"
    elif [ "$last" != "$expected" ]; then problem="ended with '$last', not '$expected'"
    elif grep -q '"event":"error"' "$dir/t.jsonl"; then problem="a run-time error: $(grep '"event":"error"' "$dir/t.jsonl")"
    elif grep -qE 'Sanitizer|runtime error:' "$dir/err.txt"; then problem="a sanitizer report"
    fi
    if [ -n "$problem" ]; then
        echo "sanitizer paths: $name FAILED: $problem" >&2
        tail -n 30 "$dir/err.txt" >&2
        failures=$((failures + 1))
    else
        echo "sanitizer paths: $name ok ($last, $((SECONDS - start)) s)" >&2
    fi
}

# With no picture output the frames nobody sees go undrawn; --part-frames looks
# at every part's end, so that every frame is drawn. The full show both ways.
run full-show quit
run full-show-drawn quit --part-frames parts
for code in 1 2 3 4 5 6 7 8 9 A B C D; do
    run "warp-$code" quit --part-frames parts WARP "$code"
done
# The closing roll reaches its empty line and signs off by itself.
run warp-E sign_off --machine unpaced WARP E
# The two screens wait for Esc.
run nosound sign_off --keys 4:esc NOSOUND
run recipient sign_off --keys 2:esc FIZZBANG

# Damaged pictures: every read must stay inside its picture.
if ! "$build_dir/bin/demo_tests" --gtest_brief=1 --gtest_filter='EachPicture/*:MarkerFile.*' >"$work/bad-assets.txt" 2>&1; then
    echo "sanitizer paths: damaged pictures FAILED" >&2
    tail -n 40 "$work/bad-assets.txt" >&2
    failures=$((failures + 1))
else
    echo "sanitizer paths: damaged pictures ok" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "sanitizer paths: $failures failed" >&2
    exit 1
fi
echo "sanitizer paths: all clean" >&2

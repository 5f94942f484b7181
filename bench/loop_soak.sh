#!/usr/bin/env bash
# --loop for a long while, with the resident memory when the first pass has
# ended (everything a pass loads is loaded then) and at the end: it stays flat
# when every pass starts from the same state.
#   bench/loop_soak.sh [BUILD_DIR] [SECONDS]      (defaults: build/release, 3600)
# In a window under Xvfb (music on the dummy audio driver), in real time; with
# HEADLESS=1 on the simulated clock instead (an hour of show in seconds).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$source_dir/build/release}" && pwd)"
seconds="${2:-3600}"
demo="$build_dir/bin/demo"
work="$(mktemp -d)"
cd "$work"
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
first_restart() { until grep -q '"event":"loop"' t.jsonl 2>/dev/null; do sleep 0.05; done; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

if [[ "${HEADLESS:-0}" == 1 ]]; then
    "$demo" --headless --loop --until "$seconds" --trace t.jsonl >/dev/null &
    pid=$!
    first_restart
    start=$(rss_kb $pid)
    last=$start
    while kill -0 $pid 2>/dev/null; do
        last=$(rss_kb $pid 2>/dev/null || echo "$last")
        peak=$(peak_kb $pid 2>/dev/null || echo "${peak:-0}")
        sleep 0.2
    done
    wait $pid
else
    Xvfb :93 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
    sleep 1
    DISPLAY=:93 SDL_AUDIODRIVER=dummy "$demo" --loop --trace t.jsonl >/dev/null 2>&1 &
    pid=$!
    began=$(date +%s)
    first_restart
    start=$(rss_kb $pid)
    sleep $((seconds - ($(date +%s) - began)))
    last=$(rss_kb $pid)
    peak=$(peak_kb $pid)
    kill $pid
    wait $pid || true
fi
passes=$(grep -c '"event":"loop"' t.jsonl || true)
echo "looped for $seconds s: $passes restarts; resident memory ${start} kB at the start, ${last} kB at the end (peak ${peak} kB)"
rm -rf "$work"

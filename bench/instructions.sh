#!/usr/bin/env bash
# Instructions per stereo frame of every scenario under callgrind (repeatable on a busy machine),
# as ratios to the bare 4x oversampler round trip. Usage: bench/instructions.sh [build-dir]
set -euo pipefail
build=${1:-build}
bench="$build/bench/halvek-bench"
frames=48000

count() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" "$bench" "$1" "$2" "$frames" > /dev/null 2>&1
    awk '/^summary:/ { print $2 }' "$out"
    rm -f "$out"
}

for block in 64 512; do
    printf '\n48 kHz stereo, blocks of %d\n%-24s %14s %8s\n' "$block" scenario "instr/frame" ratio
    baseline=$(count oversampler "$block")
    for scenario in $("$bench" --list); do
        n=$(count "$scenario" "$block")
        awk -v s="$scenario" -v n="$n" -v b="$baseline" -v f="$frames" \
            'BEGIN { printf "%-24s %14.1f %8.3f\n", s, n / f, n / b }'
    done
done

#!/usr/bin/env bash
# Runs each fuzz target for a while: scripts/fuzz.sh SECONDS [target ...]
# New inputs collect in build-asan/fuzz/<target>/corpus; an input that breaks an invariant is written
# to build-asan/fuzz/<target>/ and the script fails. Once fixed, keep that input in
# tests/fuzz/corpus/<target>/ so every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [target ...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state_fuzzer processor_fuzzer limiter_fuzzer)

scripts/install-deps.sh
scripts/configure-sanitized.sh
cmake --build build-asan --target "${targets[@]}" -j "$(nproc)"
source scripts/sanitizer-env.sh

for target in "${targets[@]}"; do
    work=build-asan/fuzz/$target
    mkdir -p "$work/corpus"
    echo "== $target for ${seconds}s"
    status=0
    "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "tests/fuzz/corpus/$target" \
        > "$work/last-run.log" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/last-run.log" || true
    if [ $status -ne 0 ]; then
        tail -40 "$work/last-run.log"
        echo "$target failed; the input is in $work/"
        exit 1
    fi
done

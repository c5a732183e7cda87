#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/configure.sh
cmake --build build -j "$(nproc)"

# Editor tests open real windows; give them a virtual display when there is none.
run=(ctest --test-dir build --output-on-failure -j "$(nproc)")
if [ -z "${DISPLAY:-}" ]; then
    run=(xvfb-run -a "${run[@]}")
fi
"${run[@]}"

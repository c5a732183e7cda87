#!/usr/bin/env bash
# Configures the Release build in ./build (safe to re-run).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null

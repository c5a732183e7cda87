#!/usr/bin/env bash
# Configures ./build-asan: everything under AddressSanitizer and UndefinedBehaviorSanitizer with
# JUCE's leak detector on, plus the libFuzzer targets; built with Clang (safe to re-run).
set -euo pipefail
cd "$(dirname "$0")/.."
# Light optimisation and line tables only: stack traces stay readable and the build stays short.
CC=clang-19 CXX=clang++-19 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DHALVEK_ADDRESS_SANITIZER=ON -DHALVEK_FUZZERS=ON -DHALVEK_BUILD_BENCH=OFF > /dev/null

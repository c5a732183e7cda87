#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/configure.sh
cmake --build build -j "$(nproc)"
# Plug-ins by others that the CLAP hosting tests load as references (built once, then cached).
scripts/linux/build-dpf-clap.sh > /dev/null

# Editor tests open real windows; give them a virtual display when there is none, as large as a
# 4K screen so a panel at display scale 2 fits on it. The server must not reset when its last client
# leaves: tests open and close displays in parallel, and one connecting during a reset dies of SIGPIPE.
# The Windows build's tests wait for scripts/test-windows.sh, the release files' for
# scripts/test-packages.sh.
display=(xvfb-run -a -s "-screen 0 3840x2160x24 -noreset")
run=(ctest --test-dir build --output-on-failure -j "$(nproc)" -LE "windows|release")
if [ -z "${DISPLAY:-}" ]; then
    run=("${display[@]}" "${run[@]}")
fi
"${run[@]}"

# The audio thread and the editor share the display feed without locks: check it for races.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVEK_THREAD_SANITIZER=ON \
      -DHALVEK_BUILD_BENCH=OFF > /dev/null
cmake --build build-tsan --target concurrency_tests -j "$(nproc)"
ctest --test-dir build-tsan --output-on-failure -R Concurrency

# Memory errors, undefined behaviour and leaks: the whole suite again under ASan and UBSan, with
# JUCE's leak detector, which reports through a logged assertion rather than a failing exit.
scripts/configure-sanitized.sh
cmake --build build-asan -j "$(nproc)"
(
    source scripts/sanitizer-env.sh
    sanitized=(ctest --test-dir build-asan --output-on-failure -j "$(nproc)")
    if [ -z "${DISPLAY:-}" ]; then
        sanitized=("${display[@]}" "${sanitized[@]}")
    fi
    "${sanitized[@]}"
)
if grep -n "juce_LeakedObjectDetector" build-asan/Testing/Temporary/LastTest.log; then
    echo "JUCE's leak detector reported leaked objects (see build-asan/Testing/Temporary/LastTest.log)"
    exit 1
fi

# A short run of every fuzz target beyond its committed corpus.
scripts/fuzz.sh 30

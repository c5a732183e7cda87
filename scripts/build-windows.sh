#!/usr/bin/env bash
# Cross-builds the six VST3 modules, the two programs and the command-line host for 64-bit Windows into
# build-windows/ with Debian's MinGW-w64. Safe to re-run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/windows/add-source-packages.sh
scripts/install-deps.sh g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev dpkg-dev

# Build-time tools run here: JUCE's juceaide comes with Debian's JUCE, the artwork generator is
# built natively from this tree.
scripts/configure.sh
cmake --build build --target halvek_artwork_generator -j "$(nproc)"

scripts/windows/build-codecs.sh build-windows/codecs

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/windows-x64-mingw.cmake \
      -DHALVEK_WINDOWS_DEPS_PREFIX="$PWD/build-windows/codecs/prefix" \
      -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
      -DHALVEK_ARTWORK_GENERATOR="$PWD/build/assets/halvek_artwork_generator" \
      -DHALVEK_STANDALONE=ON -DHALVEK_BUILD_TESTS=OFF -DHALVEK_BUILD_BENCH=OFF > /dev/null
cmake --build build-windows -j "$(nproc)"
echo "Windows bundles are in build-windows/modules/VST3/, the host is build-windows/tools/halvek-host.exe"

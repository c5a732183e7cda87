#!/usr/bin/env bash
# Builds libpng, libjpeg-turbo and libebur128 for Windows from Debian's own source packages into
# a prefix (static archives only). Debian's JUCE leaves these codecs out of its modules, the host
# tool measures loudness with libebur128, and Debian ships no MinGW build of any of them. Safe to
# re-run: a finished prefix is kept.
#   usage: build-codecs.sh WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$work/prefix"

# Pinned to versions whose sources the archive still serves (the security suite's newest .dsc
# can be missing).
packages=(libpng1.6=1.6.39-2+deb12u5 libjpeg-turbo=1:2.1.5-2)
loudness=libebur128=1.2.6-1
stamp="$prefix/.built-from"
recipe="${packages[*]} $loudness $(sha256sum "$0" | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    exit 0
fi

rm -rf "$work/src" "$work/build" "$prefix"
mkdir -p "$work/src"
(cd "$work/src" && apt-get source -qq "${packages[@]}" > /dev/null)

# Only libebur128's upstream tarball is needed, and the mirror can lack its Debian packaging
# (.debian.tar.xz): unpack the tarball apt fetched, once it matches the checksum the source
# package lists for it.
(
    cd "$work/src"
    apt-get source -qq "$loudness" > /dev/null 2>&1 || true
    if [ ! -d libebur128-1.2.6 ]; then
        awk '/^Checksums-Sha256:/ { listed = 1; next } /^[^ ]/ { listed = 0 }
             listed && $3 == "libebur128_1.2.6.orig.tar.gz" { print $1 "  " $3 }' libebur128_1.2.6-1.dsc | sha256sum -c --quiet -
        tar xzf libebur128_1.2.6.orig.tar.gz
    fi
)

cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release
       -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/toolchains/windows-x64-mingw.cmake"
       -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

build() {
    local name=$1
    shift
    local source
    source="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*")"
    cmake -S "$source" -B "$work/build/$name" -Wno-dev "${cross[@]}" "$@" > /dev/null
    cmake --build "$work/build/$name" > /dev/null
    cmake --install "$work/build/$name" > /dev/null
}

# zlib comes from Debian's libz-mingw-w64-dev.
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
# Without SIMD: it would need NASM, and the editor decodes only two small JPEGs once.
build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
build libebur128 -DBUILD_SHARED_LIBS=OFF
# JUCE's loader reads libjpeg's internal header, which Debian's -dev package installs too.
cp "$(find "$work/src" -maxdepth 2 -path "*/libjpeg-turbo-*/jpegint.h")" "$prefix/include/"
# JUCE includes jpeglib.h inside a namespace and takes `boolean` from there, but the Windows
# configuration skips that typedef once <windows.h> has declared the same one globally. The
# same typedef again is harmless, so declare it always.
sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

echo "$recipe" > "$stamp"

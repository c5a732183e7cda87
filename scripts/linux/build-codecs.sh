#!/usr/bin/env bash
# Builds static, position-independent libpng and libjpeg-turbo for the Linux modules from Debian's
# own source packages, so a module needs neither library from the user's system. Each recipe gets a
# folder of its own under CACHE_DIR (outside the clone, so fresh clones and CI reuse it); a
# finished one is never touched again. Prints the prefix.
#   usage: build-codecs.sh CACHE_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="$(mkdir -p "$1" && cd "$1" && pwd)"

# The same pinned versions as the Windows build.
packages=(libpng1.6=1.6.39-2+deb12u5 libjpeg-turbo=1:2.1.5-2)
compiler="$(command -v cc)"
recipe="${packages[*]} $(readlink -f "$compiler") $(cc -dumpfullversion) $(sha256sum "$0" | cut -d' ' -f1)"
work="$cache/linux-codecs-$(printf '%s' "$recipe" | sha256sum | cut -c1-16)"
prefix="$work/prefix"
stamp="$prefix/.built-from"

# Builds configured at the same time (build/, build-asan/, another clone) wait for one another.
mkdir -p "$work"
exec 9> "$work/.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "$prefix"
    exit 0
fi

# Quiet unless it fails: the log's end then says why.
log="$work/build.log"
exec 3>&1 4>&2 > "$log" 2>&1
trap 'status=$?; [ "$status" -eq 0 ] || tail -30 "$log" >&4' EXIT

"$here/../windows/add-source-packages.sh"
rm -rf "$work/src" "$work/build" "$prefix"
mkdir -p "$work/src"
(cd "$work/src" && apt-get source -qq "${packages[@]}")

build() {
    local name=$1
    shift
    local source
    source="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*")"
    # The flags are ours alone, not whatever the calling build exported.
    env -u CFLAGS -u CPPFLAGS -u LDFLAGS -u CC \
        cmake -S "$source" -B "$work/build/$name" -Wno-dev -G Ninja -DCMAKE_BUILD_TYPE=Release \
              -DCMAKE_C_COMPILER="$compiler" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
              -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@"
    cmake --build "$work/build/$name" -j "$(nproc)"
    cmake --install "$work/build/$name"
}

# zlib stays the system's: every Linux has libz.so.1.
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
# Without SIMD, as on Windows: it would need NASM, and the editor decodes only two small JPEGs once; the SIMD
# and plain decoders give the same pixels. The version string would carry the day of the build: the package's
# version keeps the bytes the same.
build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
                    -DBUILD=debian-2.1.5-2
# JUCE's loader reads libjpeg's internal header, which Debian's -dev package installs too.
cp "$(find "$work/src" -maxdepth 2 -path "*/libjpeg-turbo-*/jpegint.h")" "$prefix/include/"
rm -rf "$work/src" "$work/build"

exec 1>&3 2>&4
echo "$recipe" > "$stamp"
echo "$prefix"

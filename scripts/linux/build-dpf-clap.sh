#!/usr/bin/env bash
# Builds a few of DPF's example effects (Debian's dpf-plugins source package, pinned) as CLAP plug-ins without
# their editors: plug-ins written by others whose sound follows plainly from their code, for testing our CLAP
# hosting against. Built once into DIR (default ${XDG_CACHE_HOME:-$HOME/.cache}/halvek-vantry/dpf-clap), outside
# the clone so fresh clones and CI reuse it; a finished build is never touched again. Prints DIR.
#   usage: build-dpf-clap.sh [DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/halvek-vantry/dpf-clap}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"

version=1.6+ds-2
# Make folder under plugins/ and the name DPF gives its binary.
plugins=(3BandEQ:3BandEQ PingPongPan:PingPongPan SoulForce:SoulForce)
recipe="dpf-plugins=$version ${plugins[*]} $(readlink -f "$(command -v c++)") $(c++ -dumpfullversion) $(sha256sum "$0" | cut -d' ' -f1)"
stamp="$cache/.built-from"

# Runs started at the same time (the test command, a developer) wait for one another.
exec 9> "$cache/.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "$cache"
    exit 0
fi

"$here/../install-deps.sh" make g++ xz-utils
"$here/../windows/add-source-packages.sh"

# Quiet unless it fails: the log's end then says why.
log="$cache/build.log"
exec 3>&1 4>&2 > "$log" 2>&1
trap 'status=$?; [ "$status" -eq 0 ] || tail -30 "$log" >&4' EXIT

work="$cache/work"
rm -rf "$work" "$cache"/*.clap "$stamp"
mkdir -p "$work"
# Only the upstream tarball: the plug-ins need none of Debian's packaging. apt's own fetcher checks it against
# the hash the signed source index gives.
read -r uri file _ hash < <(apt-get source --print-uris -qq "dpf-plugins=$version" | grep "\.orig\.tar\.")
/usr/lib/apt/apt-helper download-file "${uri//\'/}" "$work/$file" "$hash"
tar -xf "$work/$file" -C "$work"
source="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "dpf-plugins-*")"

# DSP only (no OpenGL or Cairo, so no editor), generic x86-64 code, symbols kept for a debugger.
for entry in "${plugins[@]}"; do
    folder="${entry%%:*}"
    env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
        make -C "$source/plugins/$folder" clap -j "$(nproc)" \
             HAVE_OPENGL=false HAVE_CAIRO=false HAVE_DGL=false NOOPT=true SKIP_STRIPPING=true \
             DPF_TARGET_DIR="$work/bin" DPF_BUILD_DIR="$work/build/$folder"
    cp "$work/bin/${entry#*:}.clap" "$cache/"
done
rm -rf "$work"

exec 1>&3 2>&4
echo "$recipe" > "$stamp"
echo "$cache"

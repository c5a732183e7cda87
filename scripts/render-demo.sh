#!/usr/bin/env bash
# Builds the Glisk plug-in and renders the demo programme through it with a few settings.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/configure.sh
cmake --build build --target HalvekVantryGlisk_VST3 halvek-host -j "$(nproc)"

host=build/tools/halvek-host
plugin="build/modules/VST3/Halvek Vantry Glisk.vst3"
out=renders
mkdir -p "$out"

render() {
    local name=$1
    shift
    echo "== $name"
    "$host" "$plugin" --demo 8 --output "$out/$name.wav" "$@"
}

"$host" "$plugin" --info
render glisk-off --set air=0
render glisk-subtle --set air=0.25
render glisk-half --set air=0.5 --save-state "$out/glisk-half.state"
render glisk-full --set air=1
render glisk-switched-off --set air=1 --set glisk_enabled=0
echo "Rendered WAV files are in $out/"

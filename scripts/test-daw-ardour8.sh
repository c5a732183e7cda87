#!/usr/bin/env bash
# Runs the DAW tests of scripts/test-daw.sh inside Ardour 8 (Debian 13's ardour, ardour8-lua) on a Debian 13 root
# made once with debootstrap and cached outside the clone, re-made when its recipe changes. build/ and tests/ are
# shown in the root read-only; halvek-host renders there too, so Ardour's exports and its renders come from the same
# system. Needs root and a built build/; arguments go to tests/daw/daw_tests.py.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
repo=$PWD

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=HALVEK_ROOTS_DIR "$0" "$@"
fi

for built in build/tools/halvek-host build/modules/VST3 build/modules/LV2; do
    [ -e "$built" ] || { echo "no $built: run scripts/test.sh first" >&2; exit 1; }
done

roots_dir=${HALVEK_ROOTS_DIR:-/var/cache/halvek-vantry/roots}
scripts/install-deps.sh debootstrap
source scripts/lib/roots.sh

mkdir -p "$roots_dir"
start_work halvek-daw-ardour8

# Ardour 8 and what the tests and halvek-host need, no more, on the minbase root.
make_ardour8_root() {
    local target=$1
    cp -a "$(root_for trixie)" "$target"
    point_apt "$target" trixie
    in_root "$target" apt-get update -qq
    in_root "$target" apt-get install -y -q --no-install-recommends ardour python3 libebur128-1 libx11-6 libfreetype6 \
        > "$target.log" 2>&1 || { tail -n 30 "$target.log" >&2; return 1; }
    in_root "$target" apt-get clean
    rm -rf "$target/var/lib/apt/lists/"*
}
ardour8_recipe=$(declare -f make_root make_ardour8_root | sha256sum | cut -c 1-12)

# Only making and copying the roots is locked; the tests run in a copy of their own.
started=$SECONDS
(
    flock 9
    root=$(cached_root ardour8-trixie "$ardour8_recipe" make_ardour8_root)
    cp -a "$root" "$work/root"
) 9> "$roots_dir/.lock"
echo "root_ready $((SECONDS - started))s" >> "$work/timings"
echo "== Ardour $(in_root "$work/root" dpkg-query -W -f='${Version}' ardour) on Debian $(cat "$work/root/etc/debian_version")"

started=$SECONDS
status=0
in_root "$work/root" --ro-bind "$repo/build" /halvek/build --ro-bind "$repo/tests" /halvek/tests \
    env HALVEK_ARDOUR=ardour8-lua python3 /halvek/tests/daw/daw_tests.py --build /halvek/build "$@" || status=$?
echo "suite_run $((SECONDS - started))s" >> "$work/timings"
if [ "$status" -ne 0 ]; then
    # The root copy goes with this run; Ardour's logs stay for a look.
    logs="$repo/build/daw-ardour8-logs"
    rm -rf "$logs" && mkdir -p "$logs"
    find "$work/root/tmp" -path '*/work/*' -name '*.log' -exec cp -t "$logs" {} + || true
    echo "Ardour's logs kept in $logs"
fi
echo "== Timings"
cat "$work/timings"
exit "$status"

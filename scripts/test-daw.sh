#!/usr/bin/env bash
# Runs every plug-in inside Ardour 7, headless, under a throwaway HOME: scan, play and export
# against halvek-host, automation, save and reopen, bypass. Expects build/ to be built (the test
# command builds it); installs Ardour from Debian.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh ardour python3

for built in build/tools/halvek-host build/modules/VST3 build/modules/LV2; do
    if [ ! -e "$built" ]; then
        echo "no $built: run scripts/test.sh first" >&2
        exit 1
    fi
done

python3 tests/daw/daw_tests.py --build build "$@"

#!/usr/bin/env bash
# Runs every CLAP plug-in inside Qtractor, headless, under a throwaway HOME: Qtractor's scanner lists them, and each
# opens in a saved session and shows its editor (photographed into build/qtractor/). Expects build/ to be built (the
# test command builds it); installs Qtractor, JACK and the X tools from Debian.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh qtractor jackd2 xdotool x11-apps x11-utils python3

if [ ! -d build/modules/CLAP ]; then
    echo "no build/modules/CLAP: run scripts/test.sh first" >&2
    exit 1
fi

# A virtual display of its own, without a window manager, as large as a desktop's. It must not reset when its
# last client leaves: Qtractor starts again for every module, and one connecting during a reset finds no display.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" python3 tests/qtractor/qtractor_tests.py --build build "$@"

#!/usr/bin/env bash
# Cross-builds the Windows modules and host, then proves them under Wine against the Linux build
# of the same sources (which scripts/test.sh builds). Safe to re-run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-windows.sh
scripts/install-deps.sh wine64 xvfb xauth

export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HALVEK_WINE=/usr/lib/wine/wine64
# Wine's server outlives its programs; end it with the run.
trap '/usr/lib/wine/wineserver -k 2> /dev/null || true' EXIT
# A new prefix takes a while to set up: once, before anything is timed.
"$HALVEK_WINE" wineboot --init 2> /dev/null
# The test display has no window manager: Wine is told so, and frames its windows itself rather than waiting on a
# manager that never answers each time a window is shown or hidden (two seconds a time, so a menu took ten to close).
"$HALVEK_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null
# The prefix keeps its own user folders: Wine links Documents and the like to the home, where a preset a test
# saves would stay behind.
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
# The session that set the prefix up has no display, and its desktop would go on serving the tests' windows, which
# then show nothing: it ends before the tests start their own.
/usr/lib/wine/wineserver -w

cmake --build build --target windows_build_tests -j "$(nproc)"
# One at a time: a Wine process starting up announces a display change to the other's windows,
# and JUCE 7.0.5 crashes closing a window when Wine cannot make a DXGI factory at that moment.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build -L windows --output-on-failure

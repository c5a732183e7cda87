#!/usr/bin/env bash
# Writes the release files (scripts/package.sh) and proves each as a user meets it: the Debian package installed on
# this machine and purged again, the Windows installer run silently in a Wine prefix of its own, upgraded and
# uninstalled, the archives' contents and the checksums. Needs root (or sudo) for dpkg. Safe to re-run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/package.sh
scripts/install-deps.sh desktop-file-utils lintian lilv-utils unzip wine64 xvfb xauth

# A prefix of its own, new each run, so the installer meets a machine it never saw; no menu entries in this home.
export WINEPREFIX="$PWD/build/package-test/wine" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HALVEK_WINE=/usr/lib/wine/wine64
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
trap '/usr/lib/wine/wineserver -k 2> /dev/null || true' EXIT
"$HALVEK_WINE" wineboot --init 2> /dev/null
# That set-up session has no display; the tests' programs start a session of their own once it has ended.
/usr/lib/wine/wineserver -w

cmake --build build --target release_tests -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build -L release --output-on-failure

#!/usr/bin/env bash
# Ardour's per-plug-in DSP statistics for the Glisk and the Tamsel Master beside LSP's and x42's
# limiters, as a table. Measures only; expects build/ to be built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh ardour lsp-plugins-lv2 x42-plugins python3
exec python3 bench/daw_dsp_stats.py "$@"

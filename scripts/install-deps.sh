#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any named as arguments; does nothing when
# they are all present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache patch
    juce-modules-source dpf-source zlib1g-dev libebur128-dev dpkg-dev
    fonts-liberation2 xvfb xauth libx11-dev libxdamage-dev libxrandr-dev
    libasound2-dev lilv-utils libcli11-dev help2man
    libgtest-dev libgmock-dev libbenchmark-dev clang-19 libclang-rt-19-dev valgrind
    python3-markdown chromium chromium-driver python3-selenium
)

# Further packages for one job, named by the caller.
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

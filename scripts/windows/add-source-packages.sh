#!/usr/bin/env bash
# Lets apt-get fetch Debian source packages: a deb-src twin of the machine's Debian entries.
set -euo pipefail

list=/etc/apt/sources.list.d/halvek-deb-src.sources
[ -f "$list" ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
else
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
        "Types: deb-src" "URIs: http://deb.debian.org/debian-security" "Suites: bookworm-security" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
fi | "${as_root[@]}" tee "$list" > /dev/null
"${as_root[@]}" apt-get update -qq

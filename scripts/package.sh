#!/usr/bin/env bash
# Writes the release files into dist/ from the Linux build (build/) and the Windows cross-build (build-windows/),
# building them first when needed: the Debian package, the Linux archive, the Windows installer and archive, and
# SHA256SUMS. Everything comes from the install rules; the same commit writes the same bytes. Safe to re-run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev lintian nsis xz-utils zip
scripts/configure.sh
cmake --build build -j "$(nproc)"
scripts/build-windows.sh

# Every date in the files is the commit's.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
export TZ=UTC LC_ALL=C.UTF-8

version=$(build/tools/halvek-host --version | awk '{ print $2 }')
dist="$PWD/dist"
stage="$PWD/build/package-stage"
# The manual's pages as the Linux build installs them; both archives and the Windows installer carry them.
manual="$stage/manual"
# The VST3 factory presets, written by the Linux build alone (a cross-build cannot run what it builds): every
# release file carries them.
presets="$stage/vst3-presets"
rm -rf "$dist" "$stage"
mkdir -p "$dist" "$stage"

# Files as the archives hold them: owned by root, dated by the commit, writable by the owner alone.
normalise() {
    chmod -R u+rwX,go+rX,go-w "$1"
    find "$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
}

# Archives list their members in name order, dated by the commit and owned by root.
write_tar_xz() {
    local archive=$1 root=$2 top=$3
    tar --create --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --format=gnu --directory "$root" "$top" | xz -9 --threads=1 > "$archive"
}

write_zip() {
    local archive=$1 root=$2 top=$3
    (cd "$root" && find "$top" -print | sort | zip -q -X -9 "$archive" -@)
}

# Debian package: the system layout under /usr, its dependencies read off the binaries.
package_deb() {
    local root="$stage/deb"
    DESTDIR="$root" cmake --install build --prefix /usr --strip > /dev/null
    local doc="$root/usr/share/doc/halvek-vantry"
    local date
    date=$(date --date="@$SOURCE_DATE_EPOCH" -R)
    sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" packaging/debian/changelog.in | gzip -9 -n > "$doc/changelog.Debian.gz"
    install -D -m 644 packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/halvek-vantry"

    # A plug-in is loaded, not run: its shared objects (a CLAP plug-in is one) are not executable.
    find "$root/usr/lib" \( -name '*.so' -o -name '*.clap' \) -exec chmod 644 {} +

    local binaries=() shlibs="$stage/shlibs"
    mapfile -t binaries < <(find "$root/usr/bin" "$root/usr/lib" -type f \( -name '*.so' -o -name '*.clap' -o -perm -u+x \) | sort)
    mkdir -p "$shlibs/debian"
    printf 'Source: halvek-vantry\n\nPackage: halvek-vantry\nArchitecture: amd64\n' > "$shlibs/debian/control"
    local depends
    depends=$(cd "$shlibs" && dpkg-shlibdeps -O "${binaries[@]}" 2> /dev/null | sed -n 's/^shlibs:Depends=//p')

    mkdir -p "$root/DEBIAN"
    sed -e "s/@VERSION@/$version/" -e "s/@DEPENDS@/$depends/" \
        -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$root" | cut -f1)/" \
        packaging/debian/control.in > "$root/DEBIAN/control"
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
    normalise "$root"
    dpkg-deb --root-owner-group --threads-max=1 -Zxz -z9 --build "$root" "$dist/halvek-vantry_${version}-1_amd64.deb" > /dev/null
}

# Linux archive: the plug-ins and programs as a user puts them in their home.
package_linux_archive() {
    local system="$stage/linux-system" top="halvek-vantry-${version}-linux-x86_64"
    local root="$stage/linux/$top"
    cmake --install build --prefix "$system" --strip > /dev/null
    mkdir -p "$root"
    mv "$system/lib/vst3" "$root/.vst3"
    mv "$system/lib/lv2" "$root/.lv2"
    mv "$system/lib/clap" "$root/.clap"
    mv "$system/bin" "$root/bin"
    mv "$system/share/doc/halvek-vantry/manual" "$manual"
    cp -r "$manual" "$root/manual"
    # ~/.vst3/presets is where VST3 hosts look for a user's presets.
    mv "$system/share/vst3/presets" "$presets"
    cp -r "$presets" "$root/.vst3/presets"
    sed "s/@VERSION@/$version/" packaging/linux/INSTALL > "$root/INSTALL"
    normalise "$root"
    write_tar_xz "$dist/$top.tar.xz" "$stage/linux" "$top"
}

# Windows: the installer and the archive, from one system-layout install of the cross-build.
package_windows() {
    local system="$stage/windows-system" top="halvek-vantry-${version}-windows-x64"
    cmake --install build-windows --prefix "$system" > /dev/null
    normalise "$system"
    normalise "$manual"
    normalise "$presets"
    # The uninstaller removes exactly these files, so a user's own presets beside them stay.
    local preset_list="$stage/presets.nsh"
    (cd "$presets/Halvek" && find . -name '*.vstpreset' | sort | sed -e 's|^\./\([^/]*\)/\(.*\)\.vstpreset$|    !insertmacro ${DO} "\1" "\2"|') \
        | { echo '!macro PRESETS DO'; cat; echo '!macroend'; } > "$preset_list"
    makensis -V2 -DVERSION="$version" -DSTAGE="$system" -DMANUAL="$manual" -DPRESETS="$presets" \
             -DPRESET_LIST="$preset_list" -DOUTFILE="$dist/$top-setup.exe" packaging/windows/halvek-vantry.nsi > /dev/null

    local root="$stage/windows/$top"
    mkdir -p "$root"
    cp -r "$system/lib/vst3" "$root/VST3"
    cp -r "$system/lib/clap" "$root/CLAP"
    cp -r "$system/bin" "$root/Programs"
    cp -r "$manual" "$root/manual"
    cp -r "$presets" "$root/VST3 Presets"
    sed "s/@VERSION@/$version/" packaging/windows/INSTALL.txt > "$root/INSTALL.txt"
    normalise "$root"
    write_zip "$dist/$top.zip" "$stage/windows" "$top"
}

package_deb
package_linux_archive
package_windows
(cd "$dist" && sha256sum -- * > SHA256SUMS)

ls -l "$dist"

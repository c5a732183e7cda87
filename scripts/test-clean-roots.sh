#!/usr/bin/env bash
# Proves the release files written by scripts/package.sh on clean Debian 12 (bookworm) and Debian 13 (trixie)
# systems, each a minbase root made once with debootstrap and cached outside the clone:
#   - the .deb installed with apt from that release's own archive, every dependency resolved and nothing held back;
#     the installed halvek-host renders the demo through every installed module, VST3 and CLAP, bit for bit as build/
#     does; purging it leaves no file of ours;
#   - the Linux archive in a root holding only what its binaries link against, every module rendering the same bits.
# Reads build/ and dist/, so run it where no build is writing them. Needs root. Safe to re-run; the roots are kept in
# $HALVEK_ROOTS_DIR (default /var/cache/halvek-vantry/roots), made again when the recipe below changes;
# --roots-only makes them and stops, without reading build/ or dist/.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
repo=$PWD

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=HALVEK_ROOTS_DIR,HALVEK_SUITES "$0" "$@"
fi

read -r -a suites <<< "${HALVEK_SUITES:-bookworm trixie}"
roots_dir=${HALVEK_ROOTS_DIR:-/var/cache/halvek-vantry/roots}
roots_only=false
[ "${1:-}" = --roots-only ] && roots_only=true
report_dir="$repo/build/clean-roots"
scripts/install-deps.sh debootstrap

source scripts/lib/roots.sh

mkdir -p "$roots_dir" "$report_dir"
exec 9> "$roots_dir/.lock"
flock 9

start_work halvek-clean-roots

# A throwaway copy of the cached root, pointed at its suite, its updates and its security fixes.
fresh_copy() {
    local suite=$1 name=$2 copy="$work/$2"
    cp -a "$(root_for "$suite")" "$copy"
    point_apt "$copy" "$suite"
    in_root "$copy" apt-get update -qq
    echo "$copy"
}

if $roots_only; then
    for suite in "${suites[@]}"; do
        root_for "$suite" > /dev/null
    done
    cat "$work/timings"
    exit 0
fi

version=$(build/tools/halvek-host --version | awk '{ print $2 }')
deb="dist/halvek-vantry_${version}-1_amd64.deb"
archive_top="halvek-vantry-${version}-linux-x86_64"
archive="dist/$archive_top.tar.xz"
for file in "$deb" "$archive"; do
    [ -f "$file" ] || { echo "missing $file: run scripts/package.sh first" >&2; exit 1; }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Each module with its own control well into its range; the Tamsel Master with every section and its limiter.
modules=()
for bundle in build/modules/VST3/*.vst3; do
    modules+=("$(basename "$bundle" .vst3)")
done
[ ${#modules[@]} -eq 6 ] || { echo "expected six modules in build/modules/VST3, found ${#modules[@]}" >&2; exit 1; }
settings_for() {
    case $1 in
        "Halvek Vantry Glisk") echo "air=0.6" ;;
        "Halvek Vantry Tamsel Master")
            printf '%s\n' Body=0.5 Density=0.5 Tape=0.5 Glisk=0.5 Attack=0.5 "Limiter Enabled=on" ;;
        *) echo "${1#Halvek Vantry }=0.6" ;;
    esac
}
render_args() {
    local module=$1 setting
    local args=(--demo 8)
    while IFS= read -r setting; do
        args+=(--set "$setting")
    done < <(settings_for "$module")
    printf '%s\0' "${args[@]}"
}

# The build machine's renders through each module's VST3 bundle and CLAP file, against which every root's are
# compared.
formats=(vst3 clap)
mkdir -p "$work/reference"
for format in "${formats[@]}"; do
    for module in "${modules[@]}"; do
        mapfile -d '' -t args < <(render_args "$module")
        reference="$work/reference/$module.$format.wav"
        build/tools/halvek-host "build/modules/${format^^}/$module.$format" "${args[@]}" --output "$reference" > /dev/null
        [ "$(stat -c %s "$reference")" -gt 100000 ] || { echo "reference render of $module.$format is empty" >&2; exit 1; }
    done
done

# Renders every module inside a root with the given host, in every format from the folder named by the prefix and
# the format (/usr/lib/ gives /usr/lib/vst3 and /usr/lib/clap), and compares with the reference.
check_renders() {
    local root=$1 host=$2 prefix=$3 label=$4 format module
    mkdir -p "$root/tmp/renders"
    for format in "${formats[@]}"; do
        local folder=$prefix$format
        for module in "${modules[@]}"; do
            mapfile -d '' -t args < <(render_args "$module")
            local render="/tmp/renders/$module.$format.wav"
            rm -f "$root$render"
            if ! in_root "$root" "$host" "$folder/$module.$format" "${args[@]}" --output "$render" > "$work/render.log" 2>&1; then
                fail "$label: $module.$format did not render: $(cat "$work/render.log")"
            elif ! cmp -s "$root$render" "$work/reference/$module.$format.wav"; then
                fail "$label: $module.$format renders other bits than the build machine"
            else
                echo "  $label: $module.$format renders bit for bit as the build machine"
            fi
        done
    done
}

# The sonames a root cannot find for the given binaries.
missing_sonames() {
    local root=$1
    shift
    in_root "$root" sh -c 'for f in "$@"; do ldd "$f"; done' sh "$@" | awk '/=> not found/ { print $1 }' | sort -u
}

for suite in "${suites[@]}"; do
    suite_started=$SECONDS
    echo "== $suite: the Debian package"
    root=$(fresh_copy "$suite" "$suite-deb")
    pristine="$(root_for "$suite")"
    cp "$deb" "$root/tmp/"
    if ! in_root "$root" apt-get install -y "/tmp/$(basename "$deb")" > "$report_dir/$suite-apt-install.log" 2>&1; then
        fail "$suite: apt could not install the package: $(tail -n 20 "$report_dir/$suite-apt-install.log")"
        continue
    fi
    # Upgrades the cached root has missed since it was made are not ours to judge; holds and removals are.
    if grep -qiE 'kept back|held' "$report_dir/$suite-apt-install.log" || ! grep -qE ' 0 to remove and ' "$report_dir/$suite-apt-install.log"; then
        fail "$suite: apt held something back or removed something: $(grep -iE 'upgraded|kept back|held' "$report_dir/$suite-apt-install.log")"
    fi
    status=$(in_root "$root" dpkg-query -W -f='${db:Status-Abbrev}' halvek-vantry || true)
    [ "$status" = "ii " ] || fail "$suite: the package is '$status', not installed"
    audit=$(in_root "$root" dpkg --audit 2>&1 || true)
    [ -z "$audit" ] || fail "$suite: dpkg --audit: $audit"
    in_root "$root" apt-get check -qq > /dev/null || fail "$suite: apt-get check finds broken dependencies"

    # What apt chose for each of our dependencies: the package itself or, after a rename, what provides it.
    in_root "$root" dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Version}|${Provides}\n' > "$work/$suite-installed"
    echo "$suite: our Depends as apt resolved them" > "$report_dir/$suite-depends.txt"
    {
        IFS=',' read -r -a depends <<< "$(dpkg-deb -f "$deb" Depends)"
        for dependency in "${depends[@]}"; do
            chosen=
            IFS='|' read -r -a alternatives <<< "$dependency"
            for alternative in "${alternatives[@]}"; do
                name=$(echo "$alternative" | sed -E 's/\(.*\)//; s/[[:space:]]//g')
                chosen=$(awk -F'|' -v n="$name" '$1 == "ii " && $2 == n { print $2 " " $3; exit }' "$work/$suite-installed")
                [ -n "$chosen" ] && break
                chosen=$(awk -F'|' -v n="$name" '$1 == "ii " {
                        gsub(/\([^)]*\)/, "", $4); gsub(/ /, "", $4)
                        k = split($4, provided, ",")
                        for (i = 1; i <= k; i++) if (provided[i] == n) { print $2 " " $3 " (provides " n ")"; exit } }' \
                    "$work/$suite-installed")
                [ -n "$chosen" ] && break
            done
            if [ -z "$chosen" ]; then
                fail "$suite: nothing installed satisfies $(echo "$dependency" | sed "s/^ *//")"
            else
                printf '  %-40s -> %s\n' "$(echo "$dependency" | sed 's/^ *//')" "$chosen"
            fi
        done
    } >> "$report_dir/$suite-depends.txt"
    cat "$report_dir/$suite-depends.txt"

    check_renders "$root" /usr/bin/halvek-host /usr/lib/ "$suite .deb"

    # Which package of this release ships each library halvek-host links against, for the archive's root below.
    in_root "$root" sh -c 'for f in /usr/bin/halvek-* /usr/lib/vst3/*.vst3/Contents/x86_64-linux/*.so /usr/lib/lv2/*.lv2/*.so /usr/lib/clap/*.clap; do ldd "$f"; done' \
        | awk '$2 == "=>" && $3 ~ /^\// { print $1 }' | sort -u > "$work/$suite-sonames"
    : > "$work/$suite-soname-packages"
    while read -r soname; do
        package=$(in_root "$root" dpkg -S "*/$soname" 2> /dev/null | grep -v '^diversion' | head -n 1 | cut -d: -f1 || true)
        [ -n "$package" ] && echo "$soname $package" >> "$work/$suite-soname-packages"
    done < "$work/$suite-sonames"

    in_root "$root" dpkg -L halvek-vantry > "$work/$suite-files"
    in_root "$root" apt-get purge -y halvek-vantry > "$report_dir/$suite-apt-purge.log" 2>&1 || fail "$suite: apt could not purge the package"
    left=$(in_root "$root" dpkg-query -W -f='${db:Status-Abbrev}' halvek-vantry 2> /dev/null || true)
    [ -z "$left" ] || [ "$left" = "un " ] || fail "$suite: after purge the package is still '$left'"
    # Every path the package brought that the pristine root did not have must be gone.
    leftovers=0
    while IFS= read -r path; do
        [ -z "$path" ] || [ "$path" = "/." ] && continue
        if [ ! -e "$pristine$path" ] && { [ -e "$root$path" ] || [ -L "$root$path" ]; }; then
            fail "$suite: $path is left behind after purge"
            leftovers=$((leftovers + 1))
        fi
    done < "$work/$suite-files"
    [ "$leftovers" -eq 0 ] && echo "  $suite .deb: purge left none of its $(wc -l < "$work/$suite-files") paths"
    rm -rf --one-file-system "$root"

    echo "== $suite: the Linux archive, in a root with only what its binaries link against"
    root=$(fresh_copy "$suite" "$suite-archive")
    mkdir -p "$root/root"
    tar -xJf "$archive" -C "$root/root"
    home_top="/root/$archive_top"
    # halvek-host and the modules it loads set what the root gets; the LV2 and CLAP modules must need no more.
    binaries=("$home_top/bin/halvek-host")
    while IFS= read -r -d '' file; do
        binaries+=("${file#"$root"}")
    done < <(find "$root$home_top/.vst3" "$root$home_top/.lv2" "$root$home_top/.clap" -type f \( -name '*.so' -o -name '*.clap' \) -print0)
    mapfile -t missing < <(missing_sonames "$root" "${binaries[@]}")
    needed=()
    for soname in "${missing[@]}"; do
        package=$(awk -v s="$soname" '$1 == s { print $2 }' "$work/$suite-soname-packages")
        if [ -z "$package" ]; then
            fail "$suite archive: nothing in $suite is known to ship $soname"
        else
            needed+=("$package")
        fi
    done
    mapfile -t needed < <(printf '%s\n' "${needed[@]}" | sort -u | sed '/^$/d')
    echo "  $suite archive: ldd finds ${missing[*]:-nothing} missing; installing ${needed[*]:-nothing}" | tee "$report_dir/$suite-archive-needs.txt"
    if [ ${#needed[@]} -gt 0 ]; then
        in_root "$root" apt-get install -y --no-install-recommends "${needed[@]}" > "$report_dir/$suite-archive-apt.log" 2>&1 \
            || fail "$suite archive: apt could not install ${needed[*]}"
    fi
    still=$(missing_sonames "$root" "${binaries[@]}")
    [ -z "$still" ] || fail "$suite archive: still missing $(echo $still)"
    programs_need=$(missing_sonames "$root" $(find "$root$home_top/bin" -type f ! -name halvek-host -printf "$home_top/bin/%f\n"))
    echo "  $suite archive: the standalone programs would add ${programs_need:-nothing}" | tee -a "$report_dir/$suite-archive-needs.txt"
    check_renders "$root" "$home_top/bin/halvek-host" "$home_top/." "$suite archive"
    rm -rf --one-file-system "$root"
    echo "suite_run $suite $((SECONDS - suite_started))s" >> "$work/timings"
done

echo "== Timings"
cat "$work/timings" | tee "$report_dir/timings.txt"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "The release installs, renders and leaves cleanly on ${suites[*]}."

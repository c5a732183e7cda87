# Cached minbase Debian roots made with debootstrap, and commands run in them through chroot, for the scripts that
# test on clean systems. Sourced, not run. The caller sets roots_dir (where the roots are kept, locked by the caller)
# and work (a scratch folder with a timings file), and needs root.

# The machine's own Debian mirrors, so the roots fetch from where this machine does.
mirror_for() {
    local pattern=$1 fallback=$2 found
    found=$(grep -hoE "https?://[^ ]+/${pattern}/?( |\$)" /etc/apt/sources.list /etc/apt/sources.list.d/* 2> /dev/null \
        | tr -d ' ' | sed 's|/$||' | head -n 1 || true)
    echo "${found:-$fallback}"
}
mirror=$(mirror_for debian http://deb.debian.org/debian)
security_mirror=$(mirror_for debian-security http://deb.debian.org/debian-security)

# Runs a command inside a root with /proc, /dev and the network, as root with a clean environment; each leading
# --ro-bind SOURCE TARGET shows a folder of this machine read-only at TARGET inside the root.
in_root() {
    local root=$1 binds=()
    shift
    while [ "${1:-}" = --ro-bind ]; do
        binds+=("$2" "$3")
        shift 3
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # Mounts live in a namespace of each command's own, so none can outlive it.
    unshare --mount --propagation private -- sh -c '
        root=$1 binds=$2; shift 2
        mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" && mount --bind /dev/pts "$root/dev/pts" || exit 1
        while [ "$binds" -gt 0 ]; do
            mkdir -p "$root$2" && mount --bind "$1" "$root$2" && mount -o remount,bind,ro "$root$2" || exit 1
            shift 2; binds=$((binds - 1))
        done
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive "$@"' sh "$root" $((${#binds[@]} / 2)) "${binds[@]}" "$@"
}

# The recipe of a cached root; its text names the root, so editing it makes the roots again.
make_root() {
    local suite=$1 target=$2
    unshare --mount --propagation private -- \
        debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$suite" "$target" "$mirror" > "$target.log" 2>&1 || { tail -n 30 "$target.log" >&2; return 1; }
    in_root "$target" apt-get clean
    rm -rf "$target/var/lib/apt/lists/"*
}
recipe=$(declare -f make_root | sha256sum | cut -c 1-12)

# Points a root's apt at its suite, its updates and its security fixes.
point_apt() {
    local root=$1 suite=$2
    cat > "$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security_mirror $suite-security main
SOURCES
}

# The cached root NAME-HASH, made once by MAKER (called with the target folder and then ARGS); roots of the same
# NAME and another HASH are of an older recipe and never used again.
cached_root() {
    local name=$1 hash=$2 maker=$3 root="$roots_dir/$1-$2"
    shift 3
    if [ ! -d "$root" ]; then
        echo "== Making the $name root (once)" >&2
        local started=$SECONDS new
        new=$(mktemp -d "$roots_dir/.new-$name.XXXXXX")
        "$maker" "$new/root" "$@" >&2
        mv -T "$new/root" "$root"
        rm -rf --one-file-system "$new"
        echo "root_made $name $((SECONDS - started))s" >> "$work/timings"
        find "$roots_dir" -maxdepth 1 -name "$name-*" ! -name "$name-$hash" -exec rm -rf --one-file-system {} +
    fi
    echo "$root"
}

# The minbase root of a suite.
root_for() {
    cached_root "$1" "$recipe" make_root_of "$1"
}
make_root_of() {
    make_root "$2" "$1"
}

# A scratch folder for one run in $work, with its timings file; removed on exit, with any root a failed run left
# half made. --one-file-system guards against the mounts of a command that somehow outlived it.
start_work() {
    work=$(mktemp -d "/var/tmp/$1.XXXXXX")
    : > "$work/timings"
    trap finish_work EXIT
}

finish_work() {
    rm -rf --one-file-system "$work"
    find "$roots_dir" -maxdepth 1 -name '.new-*' -exec rm -rf --one-file-system {} +
}

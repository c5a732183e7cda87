#!/usr/bin/env bash
# Builds the release files of the current commit twice, in two fresh clones at different paths, the second without
# the compiler cache, and compares them byte for byte. Names every file that differs. Takes a while: two full
# Linux and Windows builds.
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse HEAD)
work=$(mktemp -d /tmp/halvek-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

build_release() {
    local tree=$1
    git clone --quiet --no-local . "$tree"
    git -C "$tree" checkout --quiet "$commit"
    # Only what ships is built; tests and benchmarks stay out.
    cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DHALVEK_BUILD_TESTS=OFF -DHALVEK_BUILD_BENCH=OFF > /dev/null
    "$tree/scripts/package.sh" > "$tree.log" 2>&1 || { tail -20 "$tree.log"; exit 1; }
}

echo "building $commit in $work/first"
build_release "$work/first"
echo "  took $SECONDS s"
started=$SECONDS
echo "building $commit again in $work/second-tree, without ccache"
CCACHE_DISABLE=1 build_release "$work/second-tree"
echo "  took $((SECONDS - started)) s"

# The members of a differing archive, unpacked, show which file differs and where.
unpack() {
    local file=$1 into=$2
    mkdir -p "$into"
    case "$file" in
        *.deb) dpkg-deb --raw-extract "$file" "$into" ;;
        *.tar.xz) tar --extract --xz --file "$file" --directory "$into" ;;
        *.zip) unzip -q "$file" -d "$into" ;;
    esac
}

status=0
for file in "$work/first/dist/"*; do
    name=$(basename "$file")
    other="$work/second-tree/dist/$name"
    if cmp --quiet "$file" "$other"; then
        echo "identical: $name ($(stat -c %s "$file") bytes)"
        continue
    fi
    status=1
    echo "DIFFERENT: $name"
    unpack "$file" "$work/unpacked/first/$name"
    unpack "$other" "$work/unpacked/second/$name"
    (cd "$work/unpacked/first/$name" && find . -type f | sort) | while read -r member; do
        a="$work/unpacked/first/$name/$member" b="$work/unpacked/second/$name/$member"
        if ! cmp --quiet "$a" "$b"; then
            echo "  $member differs: $(cmp -l "$a" "$b" 2> /dev/null | wc -l) bytes, the first at $(cmp "$a" "$b" | awk '{ print $5 }')"
        fi
    done
done
# The sums, to hold against release files written elsewhere from the same commit.
cat "$work/first/dist/SHA256SUMS"
exit $status

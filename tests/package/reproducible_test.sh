#!/usr/bin/env bash
# The package is reproducible: the same source, copied to another folder and
# built there again later with the package preset, makes a byte-identical .deb.
# On a difference it says which archive member and which files differ.
#   tests/package/reproducible_test.sh PACKAGE.deb
set -euo pipefail

deb=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Another folder, another path length; the git history comes along, as the
# package's date is its last commit's.
copy="$work/elsewhere/demo-source"
mkdir -p "$copy"
tar -C "$source_dir" -c --exclude=./build --exclude='./build-*' . | tar -C "$copy" -x
(
    cd "$copy"
    cmake --preset package >/dev/null
    cmake --build --preset package -j "$(nproc)" >/dev/null
    cd build/package && cpack -G DEB >/dev/null
)
again=$(ls "$copy"/build/package/demo_*.deb)

if cmp -s "$deb" "$again"; then
    echo "reproducible: ok   the .deb built in another folder is byte-identical"
    exit 0
fi
echo "reproducible: FAIL $deb and $again differ" >&2
for d in first second; do
    mkdir "$work/$d"
    (cd "$work/$d" && ar x "$([ $d = first ] && echo "$deb" || echo "$again")" &&
        mkdir data && tar -xf data.tar.* -C data && tar -tvf data.tar.* >listing.txt &&
        find data -type f -print0 | sort -z | xargs -0 md5sum >files.txt)
done
for member in debian-binary control.tar.gz listing.txt files.txt; do
    cmp -s "$work/first/$member" "$work/second/$member" || echo "reproducible: differs: $member" >&2
done
diff "$work/first/files.txt" "$work/second/files.txt" | head -n 20 >&2 || true
exit 1

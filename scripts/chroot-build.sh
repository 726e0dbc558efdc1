#!/usr/bin/env bash
# Builds the Debian source package and binary packages twice, each time in a throw-away
# Debian 12 chroot made with mmdebstrap from Debian's own packages, in a different folder and
# at a later time, and compares the two builds byte for byte:
#     chroot-build.sh OUT_DIR [JOBS]
# Each chroot (scripts/chroot-steps.sh) installs the build dependencies, runs
# dpkg-buildpackage -us -uc with every Linux test, lintian on the result, installs the
# packages, tries tamsuvi-check on docs/codes.txt and tamsuvi on a virtual X server, and purges
# them again; then it is thrown away. Each build starts from a release tarball of its own
# (scripts/deb-tree.sh, made just before it); OUT_DIR/first and OUT_DIR/second get each
# build's files. A third chroot runs the tests on a bare machine, without the tools they run
# with (scripts/chroot-bare-tests.sh; its log in OUT_DIR/bare). OUT_DIR/apt-cache keeps the
# downloaded packages for the next run. Needs root (mmdebstrap's chroots) and Debian's mirror.
set -euo pipefail
out=${1:?usage: chroot-build.sh OUT_DIR [JOBS]}
jobs=${2:-4}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
cache=$out/apt-cache
mkdir -p "$cache"
fail() { echo "chroot-build: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root for mmdebstrap's chroots"

rm -rf "$out/source" "$out/first" "$out/second" "$out/bare"
version=$("$source_dir/scripts/project-version.sh")

# build NAME FOLDER [STEPS]: one build in a fresh chroot, in FOLDER there, by the script STEPS
# of scripts/ (chroot-steps.sh); its files end in OUT_DIR/NAME.
build() {
    local name=$1 folder=$2 steps=${3:-chroot-steps.sh} started
    started=$(date +%s)
    echo "chroot-build: $name build in $folder, started $(date -u +%H:%M:%S)"
    rm -rf "$out/source"
    "$source_dir/scripts/deb-tree.sh" "$out/source" >/dev/null
    mmdebstrap --variant=buildd --include=ca-certificates --skip=essential/unlink \
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
        --setup-hook="sync-in $cache /var/cache/apt/archives/" \
        --customize-hook="mkdir -p \"\$1$folder\"" \
        --customize-hook="sync-in $out/source $folder" \
        --customize-hook="chroot \"\$1\" bash $folder/tamsuvi-$version/scripts/$steps $folder $jobs" \
        --customize-hook="sync-out /var/cache/apt/archives $cache" \
        --customize-hook="rm -rf \"\$1$folder/tamsuvi-$version\"" \
        --customize-hook="sync-out $folder $out/$name" \
        bookworm /dev/null
    echo "chroot-build: $name build took $(($(date +%s) - started)) s"
}

started=$(date +%s)
build first /build/first
build second /build/a-second/folder
echo "chroot-build: both builds took $(($(date +%s) - started)) s"
build bare /build/bare chroot-bare-tests.sh

echo "chroot-build: sha256 of each file"
(cd "$out/first" && sha256sum -- * | sed 's/^/first   /')
(cd "$out/second" && sha256sum -- * | sed 's/^/second  /')
# The .buildinfo records when and where a build ran (Build-Date, Build-Path), and the .changes
# lists the .buildinfo's checksums: without those lines they must be the same too.
same() {
    case $1 in
    *.buildinfo) cmp -s <(grep -v '^Build-Date:\|^Build-Path:' "$1") <(grep -v '^Build-Date:\|^Build-Path:' "$2") ;;
    *.changes) cmp -s <(grep -v 'buildinfo$' "$1") <(grep -v 'buildinfo$' "$2") ;;
    *) cmp -s "$1" "$2" ;;
    esac
}
status=0
for file in "$out/first"/*; do
    name=$(basename "$file")
    [ -f "$out/second/$name" ] || { echo "chroot-build: $name only in the first build" >&2; status=1; continue; }
    same "$file" "$out/second/$name" || { echo "chroot-build: $name differs" >&2; status=1; }
done
[ "$(ls "$out/first")" = "$(ls "$out/second")" ] || { echo "chroot-build: the builds made different files" >&2; status=1; }
[ $status -eq 0 ] || fail "the two builds differ"
echo "chroot-build: the two builds are the same, byte for byte"

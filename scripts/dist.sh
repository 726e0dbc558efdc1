#!/usr/bin/env bash
# Writes the release tarball tamsuvi-VERSION.tar.gz into OUT_DIR from the committed tree
# (HEAD), the version taken from the CMake project: dist.sh OUT_DIR. The tarball is the
# Debian source package's .orig.tar.gz, so the Debian packaging (debian/) stays out of it.
# The same commit gives the same bytes: git archive stamps every file with the commit's time
# and orders them by name, and gzip -n leaves out the name and time of the archive.
set -euo pipefail
out=${1:?usage: dist.sh OUT_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$("$source_dir/scripts/project-version.sh")
mkdir -p "$out"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "dist: the tree has changes that are not committed; the tarball has HEAD without them" >&2
fi
tarball=$out/tamsuvi-$version.tar.gz
git -C "$source_dir" archive --format=tar --prefix="tamsuvi-$version/" HEAD -- . ':(exclude)debian' |
    gzip -9n > "$tarball.part"
mv "$tarball.part" "$tarball"
echo "dist: $tarball"

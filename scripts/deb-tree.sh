#!/usr/bin/env bash
# Lays out what dpkg-buildpackage builds the Debian packages from, in OUT_DIR, all from the
# committed tree: the release tarball (scripts/dist.sh) as tamsuvi_VERSION.orig.tar.gz and
# unpacked as tamsuvi-VERSION/, with the packaging (debian/) put in. Prints the unpacked
# folder. deb-tree.sh OUT_DIR
set -euo pipefail
out=${1:?usage: deb-tree.sh OUT_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$("$source_dir/scripts/project-version.sh")
# The changelog's version is VERSION-REVISION, VERSION the project's.
changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "${changelog_version%-*}" = "$version" ] ||
    { echo "deb-tree: debian/changelog is at $changelog_version, the project at $version" >&2; exit 1; }

mkdir -p "$out"
"$source_dir/scripts/dist.sh" "$out" >&2
tree=$out/tamsuvi-$version
rm -rf "$tree"
tar -xzf "$out/tamsuvi-$version.tar.gz" -C "$out"
mv "$out/tamsuvi-$version.tar.gz" "$out/tamsuvi_$version.orig.tar.gz"
git -C "$source_dir" archive --format=tar HEAD debian | tar -x -C "$tree"
echo "$tree"

#!/usr/bin/env bash
# Prints the version of the CMake project (its project() line), which every release file
# carries; debian/changelog must name the same upstream version.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Tamsuvi VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || { echo "project-version: no version in CMakeLists.txt" >&2; exit 1; }
echo "$version"

#!/usr/bin/env bash
# resources/make-pictures.py draws every committed picture byte for byte: the PNG files of the
# Qt build, the icon theme's sizes, the SVG, and the BMP files that the Windows build embeds.
set -euo pipefail
resources=${1:?usage: same-pictures.sh RESOURCES_FOLDER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 "$resources/make-pictures.py" --output "$scratch"
status=0
while read -r drawn; do
    if cmp -s "$scratch/$drawn" "$resources/$drawn"; then
        echo "same-pictures: $drawn: same"
    else
        echo "same-pictures: $drawn differs from what make-pictures.py draws" >&2
        status=1
    fi
done < <(cd "$scratch" && find . -type f | sed 's|^\./||' | sort)
exit $status

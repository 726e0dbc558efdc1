#!/bin/sh
# png-to-ico.sh PICTURE.png ICON.ico: an icon file holding the one PNG picture whole, as
# Windows Vista and later (and Wine) read icons. Header and directory entry are little-endian.
set -eu
png=$1
ico=$2
size=$(wc -c < "$png")
# Width and height from the PNG header (big-endian at bytes 16 and 20); 256 is written as 0.
width=$(od -An -tu1 -j18 -N2 "$png" | awk '{print $1 * 256 + $2}')
height=$(od -An -tu1 -j22 -N2 "$png" | awk '{print $1 * 256 + $2}')
byte() { printf "\\$(printf '%03o' $(($1 & 255)))"; }
word() { byte "$1"; byte $(($1 >> 8)); }
dword() { word $(($1 & 65535)); word $(($1 >> 16)); }
{
    word 0; word 1; word 1                               # reserved, type icon, one image
    byte $((width % 256)); byte $((height % 256))      # size
    byte 0; byte 0; word 1; word 32                      # colours, reserved, planes, bits
    dword "$size"; dword 22                              # image size and where it starts
    cat "$png"
} > "$ico"

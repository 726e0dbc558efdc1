#!/usr/bin/python3
"""Whether a window's icon, as the desktop reads it, holds a picture:

    xprop -notype -id WINDOW -f _NET_WM_ICON 32c _NET_WM_ICON | icon-shows-png.py PICTURE.png

Exit status 0 when one of the icon's images has the PNG's size and, pixel for pixel, its alpha
(its shape): that tells the program's picture from any other icon, whether or not the colours
came through premultiplied by their alpha. The PNG is 8-bit RGBA, not interlaced, as the
program's pictures are (resources/make-pictures.py).
"""
import struct
import sys
import zlib


def png_alpha(path):
    """The PNG's width, height and alpha values, row by row."""
    with open(path, "rb") as file:
        data = file.read()
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit(f"{path}: not 8-bit RGBA without interlacing")
        elif kind == b"IDAT":
            compressed += body
    raw, stride = zlib.decompress(compressed), width * 4
    previous, alpha = bytearray(stride), []
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, up_left = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - up_left), 2, up_left))[2]
                line[x] = (line[x] + nearest) & 255
        alpha.extend(line[3::4])
        previous = line
    return width, height, alpha


def icon_images(text):
    """The images of a _NET_WM_ICON: (width, height, pixels) each."""
    values = [int(value) for value in text.partition("=")[2].split(",") if value.strip()]
    while len(values) >= 2:
        width, height = values[0], values[1]
        yield width, height, values[2:2 + width * height]
        values = values[2 + width * height:]


def main():
    width, height, alpha = png_alpha(sys.argv[1])
    for image_width, image_height, pixels in icon_images(sys.stdin.read()):
        if (image_width, image_height) == (width, height) and \
                [pixel >> 24 for pixel in pixels] == alpha:
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())

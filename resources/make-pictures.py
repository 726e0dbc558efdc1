#!/usr/bin/env python3
"""Draws the program's pictures into this folder: the two button pictures, the two menu
pictures and the program icon (PNG and SVG, and in icons/ the PNG at the icon theme's other
sizes), and the same five pictures in windows/ as 32-bit BMP files with straight alpha, which
the Windows build embeds as bitmap resources and reads without a decoder. Standard library
only, so that the output is the same on every machine; run it again after changing a drawing
and commit the pictures. With --output FOLDER it writes into that folder instead (the tests
compare what it writes there with the committed files).

The button and menu pictures are pixel drawings in the 16-colour palette of the old Windows
desktop, because at 16 pixels a hand-placed pixel reads better than anything scaled. A button
picture holds two images side by side: the normal one and the greyed one for the disabled
state, made the way the platform makes it (a white copy one pixel down and right under a grey
silhouette); the program never disables its buttons, so the buttons show the first. The icon is drawn from a few shapes, once as SVG and once rasterised with
supersampling."""

import argparse
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# The 16-colour palette, by the letters the drawings use. "." is transparent.
PALETTE16 = {
    "K": (0x00, 0x00, 0x00),  # black
    "M": (0x80, 0x00, 0x00),  # maroon
    "G": (0x00, 0x80, 0x00),  # green
    "O": (0x80, 0x80, 0x00),  # olive
    "N": (0x00, 0x00, 0x80),  # navy
    "P": (0x80, 0x00, 0x80),  # purple
    "T": (0x00, 0x80, 0x80),  # teal
    "S": (0xC0, 0xC0, 0xC0),  # silver
    "D": (0x80, 0x80, 0x80),  # grey
    "R": (0xFF, 0x00, 0x00),  # red
    "L": (0x00, 0xFF, 0x00),  # lime
    "Y": (0xFF, 0xFF, 0x00),  # yellow
    "B": (0x00, 0x00, 0xFF),  # blue
    "F": (0xFF, 0x00, 0xFF),  # fuchsia
    "A": (0x00, 0xFF, 0xFF),  # aqua
    "W": (0xFF, 0xFF, 0xFF),  # white
}

# "Kontrolli": a green tick, 18 x 18.
CHECK = """
..................
..................
..................
..............K...
.............KLK..
............KLGK..
...........KLGGK..
..K.......KLGGK...
.KLK.....KLGGK....
.KLLK...KLGGK.....
..KGLK.KLGGK......
...KGLKLGGK.......
....KGLGGK........
.....KGGK.........
......KK..........
..................
..................
..................
"""

# "Puhasta väli": an eraser lying at a slant, 16 x 16.
ERASER = """
................
................
.........KKK....
........KRRRK...
.......KRRRRRK..
......KRRRRRRRK.
.....KWKRRRRRK..
....KWWWKRRRK...
...KWWWWWKRK....
..KWWWWWWWKK....
..KSWWWWWWK.....
...KSWWWWK......
....KSWWK.......
.....KSK........
......K.........
................
"""

# "Programmist": the information sign, 16 x 16.
INFO = """
.....NNNNNN.....
...NNBBBBBBNN...
..NBBBBBBBBBBN..
.NBBBBBWWBBBBBN.
.NBBBBBWWBBBBBN.
NBBBBBBBBBBBBBBN
NBBBBBWWWBBBBBBN
NBBBBBBWWBBBBBBN
NBBBBBBWWBBBBBBN
NBBBBBBWWBBBBBBN
NBBBBBBWWBBBBBBN
.NBBBBWWWWBBBBN.
.NBBBBBBBBBBBBN.
..NBBBBBBBBBBN..
...NNBBBBBBNN...
.....NNNNNN.....
"""

# "Välju": an open door with an arrow leading out, 16 x 16 in full colour.
EXIT_COLOURS = {
    "K": (0x40, 0x2A, 0x14),  # door frame
    "d": (0xA0, 0x66, 0x2E),  # door leaf
    "l": (0xC8, 0x8C, 0x4E),  # lit edge of the leaf
    "k": (0x24, 0x24, 0x24),  # doorway, dark
    "y": (0xF0, 0xC8, 0x30),  # handle
    "g": (0x1E, 0x8C, 0x2A),  # arrow
    "G": (0x0E, 0x5A, 0x18),  # arrow outline
}
EXIT = """
KKKKKKKKK.......
KdkkkkkkK.......
KdlkkkkkK.......
KddlkkkkK.......
KdddlkkkK..G....
KdddlkkkK..GG...
KdddlGGGGGGGgG..
KdddlGggggggggG.
KdydlGgggggggggG
KdddlGggggggggG.
KdddlGGGGGGGgG..
KdddlkkkK..GG...
KdddlkkkK..G....
KddlkkkkK.......
KdlkkkkkK.......
KKKKKKKKK.......
"""


def grid(drawing):
    rows = [row for row in drawing.strip("\n").split("\n")]
    return rows


def pixels_from_grid(drawing, colours, width, height):
    """A drawing as rows of RGBA tuples, cut or padded to width x height."""
    rows = grid(drawing)
    image = []
    for y in range(height):
        row = rows[y] if y < len(rows) else ""
        line = []
        for x in range(width):
            letter = row[x] if x < len(row) else "."
            if letter == ".":
                line.append((0, 0, 0, 0))
            else:
                line.append(colours[letter] + (255,))
        image.append(line)
    return image


def greyed(image):
    """The disabled look: the silhouette in grey over a white copy shifted down and right."""
    height, width = len(image), len(image[0])
    result = [[(0, 0, 0, 0)] * width for _ in range(height)]
    white = PALETTE16["W"] + (255,)
    grey = PALETTE16["D"] + (255,)
    for y in range(height):
        for x in range(width):
            if image[y][x][3] and x + 1 < width and y + 1 < height:
                result[y + 1][x + 1] = white
    for y in range(height):
        for x in range(width):
            if image[y][x][3] and not is_light(image[y][x]):
                result[y][x] = grey
    return result


def is_light(pixel):
    r, g, b, _ = pixel
    return r + g + b >= 3 * 0xC0


def side_by_side(left, right):
    return [a + b for a, b in zip(left, right)]


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, image, indexed):
    """Writes RGBA rows; indexed ones become a palette image with transparency (16 colours)."""
    height, width = len(image), len(image[0])
    if indexed:
        colours = sorted({pixel for row in image for pixel in row}, key=lambda p: (p[3], p))
        index = {pixel: i for i, pixel in enumerate(colours)}
        raw = b"".join(b"\0" + bytes(index[p] for p in row) for row in image)
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        palette = b"".join(bytes(p[:3]) for p in colours)
        alpha = bytes(p[3] for p in colours)
        chunks = [png_chunk(b"PLTE", palette), png_chunk(b"tRNS", alpha)]
    else:
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in image)
        header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
        chunks = []
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
    for chunk in chunks:
        data += chunk
    data += png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")
    path.write_bytes(data)


def write_bmp(path, image):
    """Writes RGBA rows as a 32-bit BMP: blue, green, red and straight alpha a pixel, bottom row
    first, after the file header and a BITMAPINFOHEADER (uncompressed, no palette)."""
    height, width = len(image), len(image[0])
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(image) for r, g, b, a in row)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    path.write_bytes(header + info + pixels)


def write_picture(folder, name, image, indexed):
    """The picture as PNG for the Qt build and as BMP for the Windows build, from the same rows."""
    write_png(folder / f"{name}.png", image, indexed)
    write_bmp(folder / "windows" / f"{name}.bmp", image)


# The icon: an identity card with a person and text lines, and a green badge with a tick.
# Coordinates are in a 48 x 48 box.
CARD = dict(x=2.5, y=8.5, w=43, h=30, r=4)
CARD_FILL = (0xF4, 0xF7, 0xFB)
CARD_EDGE = (0x1F, 0x4E, 0x8C)
BAND_H = 7
HEAD = dict(cx=13, cy=22, r=4.5)
BODY = dict(cx=13, cy=35, rx=8, ry=7)
PERSON = (0x5A, 0x7F, 0xB0)
LINES = [(22, 18, 18), (22, 23, 14), (22, 28, 10)]  # x, y, length; 2.5 high
LINE_FILL = (0xA9, 0xB8, 0xCC)
BADGE = dict(cx=36, cy=36, r=10)
BADGE_FILL = (0x2E, 0x9E, 0x3E)
TICK = [(31, 36.5), (34.8, 40.2), (41.2, 32.2)]
TICK_WIDTH = 3.2


def in_round_rect(x, y, c):
    left, top, right, bottom = c["x"], c["y"], c["x"] + c["w"], c["y"] + c["h"]
    if not (left <= x <= right and top <= y <= bottom):
        return False
    r = c["r"]
    nx = min(max(x, left + r), right - r)
    ny = min(max(y, top + r), bottom - r)
    return (x - nx) ** 2 + (y - ny) ** 2 <= r * r


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def icon_colour_at(x, y):
    """The colour at a point of the icon, or None outside every shape; later shapes on top."""
    colour = None
    edge = 1.4
    outer = dict(CARD, x=CARD["x"] - edge / 2, y=CARD["y"] - edge / 2,
                 w=CARD["w"] + edge, h=CARD["h"] + edge, r=CARD["r"] + edge / 2)
    inner = dict(CARD, x=CARD["x"] + edge / 2, y=CARD["y"] + edge / 2,
                 w=CARD["w"] - edge, h=CARD["h"] - edge, r=CARD["r"] - edge / 2)
    if in_round_rect(x, y, outer):
        colour = CARD_EDGE
    if in_round_rect(x, y, inner):
        colour = CARD_EDGE if y < CARD["y"] + BAND_H else CARD_FILL
        if math.hypot(x - HEAD["cx"], y - HEAD["cy"]) <= HEAD["r"]:
            colour = PERSON
        if y <= BODY["cy"] and ((x - BODY["cx"]) / BODY["rx"]) ** 2 + (
                (y - BODY["cy"]) / BODY["ry"]) ** 2 <= 1:
            colour = PERSON
        for lx, ly, length in LINES:
            if lx <= x <= lx + length and ly <= y <= ly + 2.5:
                colour = LINE_FILL
    distance = math.hypot(x - BADGE["cx"], y - BADGE["cy"])
    if distance <= BADGE["r"] + 1.2:
        colour = (0xFF, 0xFF, 0xFF)
    if distance <= BADGE["r"]:
        colour = BADGE_FILL
        if min(distance_to_segment(x, y, TICK[i], TICK[i + 1]) for i in range(2)) <= TICK_WIDTH / 2:
            colour = (0xFF, 0xFF, 0xFF)
    return colour


# The icon theme's sizes besides 48, which is tamsuvi.png itself.
ICON_SIZES = (16, 24, 32, 64, 128, 256)


def render_icon(size, samples=8):
    scale = 48 / size
    image = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = icon_colour_at((px + (sx + 0.5) / samples) * scale,
                                            (py + (sy + 0.5) / samples) * scale)
                    if colour:
                        total = [total[0] + colour[0], total[1] + colour[1],
                                 total[2] + colour[2], total[3] + 1]
            covered = total[3]
            if covered:
                row.append(tuple(round(c / covered) for c in total[:3])
                           + (round(255 * covered / samples ** 2),))
            else:
                row.append((0, 0, 0, 0))
        image.append(row)
    return image


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def icon_svg():
    c = CARD
    head, body, badge = HEAD, BODY, BADGE
    lines = "\n".join(
        f'    <rect x="{x}" y="{y}" width="{n}" height="2.5" fill="{hex_colour(LINE_FILL)}"/>'
        for x, y, n in LINES)
    tick = " ".join(f"{x},{y}" for x, y in TICK)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <defs>
    <clipPath id="card">
      <rect x="{c['x']}" y="{c['y']}" width="{c['w']}" height="{c['h']}" rx="{c['r']}"/>
    </clipPath>
  </defs>
  <g clip-path="url(#card)">
    <rect x="{c['x']}" y="{c['y']}" width="{c['w']}" height="{c['h']}" fill="{hex_colour(CARD_FILL)}"/>
    <rect x="{c['x']}" y="{c['y']}" width="{c['w']}" height="{BAND_H}" fill="{hex_colour(CARD_EDGE)}"/>
    <circle cx="{head['cx']}" cy="{head['cy']}" r="{head['r']}" fill="{hex_colour(PERSON)}"/>
    <path d="M {body['cx'] - body['rx']} {body['cy']} A {body['rx']} {body['ry']} 0 0 1 {body['cx'] + body['rx']} {body['cy']} Z" fill="{hex_colour(PERSON)}"/>
{lines}
  </g>
  <rect x="{c['x']}" y="{c['y']}" width="{c['w']}" height="{c['h']}" rx="{c['r']}" fill="none" stroke="{hex_colour(CARD_EDGE)}" stroke-width="1.4"/>
  <circle cx="{badge['cx']}" cy="{badge['cy']}" r="{badge['r'] + 0.6}" fill="{hex_colour(BADGE_FILL)}" stroke="#ffffff" stroke-width="1.2"/>
  <polyline points="{tick}" fill="none" stroke="#ffffff" stroke-width="{TICK_WIDTH}" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def button_picture(drawing, size):
    normal = pixels_from_grid(drawing, PALETTE16, size, size)
    return side_by_side(normal, greyed(normal))


def main():
    arguments = argparse.ArgumentParser(description="Draws the program's pictures.")
    arguments.add_argument("--output", type=pathlib.Path, default=HERE,
                           help="the folder to write into (default: this script's own)")
    folder = arguments.parse_args().output
    (folder / "windows").mkdir(parents=True, exist_ok=True)
    write_picture(folder, "kontrolli", button_picture(CHECK, 18), indexed=True)
    write_picture(folder, "puhasta", button_picture(ERASER, 16), indexed=True)
    write_picture(folder, "programmist", pixels_from_grid(INFO, PALETTE16, 16, 16), indexed=True)
    write_picture(folder, "valju", pixels_from_grid(EXIT, EXIT_COLOURS, 16, 16), indexed=False)
    write_picture(folder, "tamsuvi", render_icon(48), indexed=False)
    # The icon theme's sizes (the menus, the task bar, the software centre), each drawn at its
    # own size rather than scaled from another.
    (folder / "icons").mkdir(exist_ok=True)
    for size in ICON_SIZES:
        write_png(folder / "icons" / f"tamsuvi-{size}.png", render_icon(size), indexed=False)
    (folder / "tamsuvi.svg").write_text(icon_svg())


if __name__ == "__main__":
    main()

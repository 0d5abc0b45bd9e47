#!/usr/bin/env python3
"""Draws the program's tray icons and the menu banner (standard library only).

Writes resources/rewynd_on.ico (101), rewynd_off.ico (102), rewynd_busy.ico (104)
and resources/menu_banner.bmp (108). Run from anywhere: python3 tools/art/make_art.py
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "resources")

YELLOW = (255, 204, 0)
BLACK = (0, 0, 0)
RED = (220, 20, 20)
WHITE = (255, 255, 255)


def in_diamond(x, y, r):
    return abs(x) + abs(y) <= r


def in_arrow(x, y):
    """The U-turn: up the right stem, over the top, down the left into an arrowhead."""
    cy = -0.08
    # right stem
    if 0.10 <= x <= 0.32 and cy <= y <= 0.50:
        return True
    # the turn: half ring above cy
    d = (x * x + (y - cy) ** 2) ** 0.5
    if y <= cy and 0.10 <= d <= 0.32:
        return True
    # left stem
    if -0.32 <= x <= -0.10 and cy <= y <= 0.14:
        return True
    # arrowhead pointing down, apex at (-0.21, 0.50)
    if 0.14 <= y <= 0.50:
        half = 0.26 * (0.50 - y) / 0.36
        if abs(x + 0.21) <= half:
            return True
    return False


def in_cross(x, y):
    """Two red strokes corner to corner."""
    w = 0.15
    inside = abs(x) <= 0.9 and abs(y) <= 0.9
    return inside and (abs(x - y) <= w or abs(x + y) <= w)


def sign_pixel(x, y, variant):
    """Colour and coverage at a point of the sign, in [-1, 1] coordinates."""
    if variant == "off" and in_cross(x, y):
        return RED
    if not in_diamond(x, y, 0.98):
        return None
    if not in_diamond(x, y, 0.84):
        colour = BLACK
    elif in_arrow(x, y):
        colour = BLACK
    else:
        colour = YELLOW
    if variant == "busy":
        # dimmed: washed towards a light grey, as a disabled picture looks
        grey = sum(colour) // 3
        colour = tuple((grey + 2 * 176) // 3 for _ in colour)
    return colour


def render(size, variant, samples=4):
    """Rows of (r, g, b, a), top row first, with supersampled edges."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size) * 2 - 1
                    y = ((py + (sy + 0.5) / samples) / size) * 2 - 1
                    c = sign_pixel(x, y, variant)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row.append((acc[0] // hits, acc[1] // hits, acc[2] // hits, 255 * hits // (samples * samples)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def icon_image(size, variant):
    """One 32-bit icon image: BITMAPINFOHEADER, bottom-up BGRA pixels, AND mask."""
    rows = render(size, variant)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def write_ico(path, variant):
    images = [(32, icon_image(32, variant)), (16, icon_image(16, variant))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


# The 16 colours of the standard palette.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# A bold face for the name; '#' is lit. Rows 0-12: capital height 10, descender 3.
GLYPHS = {
    "R": ["######  ", "####### ", "##   ## ", "##   ## ", "####### ", "######  ", "##  ##  ", "##   ## ",
          "##   ## ", "##    ##", "        ", "        ", "        "],
    "e": ["      ", "      ", "      ", " #### ", "##  ##", "##  ##", "######", "##    ", "##  ##",
          " #### ", "      ", "      ", "      "],
    "w": ["          ", "          ", "          ", "##  ##  ##", "##  ##  ##", "##  ##  ##", "##  ##  ##",
          "##  ##  ##", " ######## ", "  ##  ##  ", "          ", "          ", "          "],
    "y": ["      ", "      ", "      ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", " #####",
          "    ##", "    ##", "##  ##", " #### "],
    "n": ["      ", "      ", "      ", "##### ", "######", "##  ##", "##  ##", "##  ##", "##  ##",
          "##  ##", "      ", "      ", "      "],
    "d": ["    ##", "    ##", "    ##", " #####", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##",
          " #####", "      ", "      ", "      "],
}


def nearest(colour):
    return min(range(16), key=lambda i: sum((colour[k] - PALETTE[i][k]) ** 2 for k in range(3)))


def write_banner(path, width=170, height=15):
    px = [[0] * width for _ in range(height)]
    # the sign, 15 pixels high, at the left edge; solid colours suit a 16-colour bitmap
    sign = render(height, "on", samples=1)
    for y in range(height):
        for x in range(height):
            r, g, b, a = sign[y][x]
            if a >= 128:
                colour = (r, g, b)
                # the sign's black rim would vanish on black: draw it in grey
                if colour == BLACK and not in_diamond(((x + 0.5) / height) * 2 - 1, ((y + 0.5) / height) * 2 - 1, 0.84):
                    colour = (128, 128, 128)
                px[y][x + 2] = nearest(colour)
    x0 = 24
    for ch in "Rewynd":
        glyph = GLYPHS[ch]
        for gy, line in enumerate(glyph):
            for gx, c in enumerate(line):
                if c == "#" and 0 <= 1 + gy < height:
                    px[1 + gy][x0 + gx] = 15
        x0 += len(glyph[0]) + 2
    stride = ((width * 4 + 31) // 32) * 4
    data = bytearray()
    for row in reversed(px):
        line = bytearray(stride)
        for x, v in enumerate(row):
            line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        data += line
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(head + info + palette + bytes(data))


def main():
    write_ico(os.path.join(OUT, "rewynd_on.ico"), "on")
    write_ico(os.path.join(OUT, "rewynd_off.ico"), "off")
    write_ico(os.path.join(OUT, "rewynd_busy.ico"), "busy")
    write_banner(os.path.join(OUT, "menu_banner.bmp"))


if __name__ == "__main__":
    main()

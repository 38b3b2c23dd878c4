#!/usr/bin/python3
"""Draws ishioki.ico, the Windows program's icon: a black stone on a square of the board.

The icon is committed beside this script, which the build does not run: run it again only
to change the drawing (/usr/bin/python3 packaging/windows/draw-icon.py), then commit both.
Sizes 16, 32 and 48 pixels, 32-bit colour with alpha, as uncompressed bitmaps (an .ico any
Windows reads); each pixel is the mean of 8 x 8 samples, so the edges are smooth."""

import math
import struct
import sys
from pathlib import Path

BOARD = (220, 179, 92)
LINE = (70, 50, 20)
STONE = (24, 24, 24)
SHINE = (120, 120, 120)
SAMPLES = 8


def colour_at(x, y):
    """The drawing at (x, y) in the unit square, y downwards: RGBA, 0 to 255."""
    margin = 0.04
    if not (margin <= x <= 1 - margin and margin <= y <= 1 - margin):
        return (0, 0, 0, 0)
    cx, cy = 0.5, 0.5
    r = math.hypot(x - cx, y - cy)
    if r <= 0.34:
        # A soft light at the upper left makes it a stone rather than a dot.
        light = max(0.0, 1 - math.hypot(x - 0.40, y - 0.40) / 0.22)
        return tuple(round(s + (h - s) * light * 0.6) for s, h in zip(STONE, SHINE)) + (255,)
    if abs(x - 0.5) <= 0.035 or abs(y - 0.5) <= 0.035:
        return LINE + (255,)
    return BOARD + (255,)


def pixels(size):
    """Rows of RGBA pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size)
                    a = c[3]
                    for i in range(3):
                        total[i] += c[i] * a
                    total[3] += a
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if total[3]:
                row.append(tuple(round(total[i] / total[3]) for i in range(3)) + (round(alpha),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bitmap(size):
    """One image of the .ico: a BITMAPINFOHEADER, the BGRA rows bottom up, the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = pixels(size)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def icon(sizes):
    images = [bitmap(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


if __name__ == "__main__":
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("ishioki.ico")
    target.write_bytes(icon([16, 32, 48]))

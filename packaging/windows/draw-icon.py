#!/usr/bin/python3
"""Draws the program's icon: a black stone on a square of the board.

  draw-icon.py [out.ico]                      the Windows program's icon
  draw-icon.py --png SIZE [--maskable] out.png  one square PNG of SIZE pixels

ishioki.ico is committed beside this script, which the Windows build does not run: run it
again only to change the drawing (/usr/bin/python3 packaging/windows/draw-icon.py), then
commit both. Its sizes are 16, 32 and 48 pixels, 32-bit colour with alpha, as uncompressed
bitmaps (an .ico any Windows reads). The web build draws its PNGs with this script as it
builds. A maskable PNG is the board to its edges (a phone cuts it to its own shape, keeping
the middle 80 %, where the stone lies). Each pixel is the mean of 8 x 8 samples (2 x 2 from
128 pixels up), so the edges are smooth; the same drawing gives the same bytes."""

import math
import struct
import sys
import zlib
from pathlib import Path

BOARD = (220, 179, 92)
LINE = (70, 50, 20)
STONE = (24, 24, 24)
SHINE = (120, 120, 120)


def colour_at(x, y, margin):
    """The drawing at (x, y) in the unit square, y downwards, with a transparent margin
    around the board: RGBA, 0 to 255."""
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


def pixels(size, margin=0.04):
    """Rows of RGBA pixels, top row first."""
    samples = 8 if size < 128 else 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size,
                                  (py + (sy + 0.5) / samples) / size, margin)
                    a = c[3]
                    for i in range(3):
                        total[i] += c[i] * a
                    total[3] += a
            n = samples * samples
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


def png(size, maskable):
    """A PNG of one image, 8-bit RGBA, with no time or text in it."""
    rows = pixels(size, 0.0 if maskable else 0.04)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(args):
    if args[:1] == ["--png"]:
        maskable = "--maskable" in args
        rest = [a for a in args[2:] if a != "--maskable"]
        if len(rest) != 1:
            sys.exit("usage: draw-icon.py --png SIZE [--maskable] out.png")
        Path(rest[0]).write_bytes(png(int(args[1]), maskable))
        return
    target = Path(args[0]) if args else Path(__file__).with_name("ishioki.ico")
    target.write_bytes(icon([16, 32, 48]))


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/python3
"""Draws the game's icon, a black stone on a square of the board, in every form it ships in.

- packaging/windows/ishioki.ico, the Windows program's icon: 16, 24, 32, 48 and 64 pixels,
  32-bit colour with alpha, as uncompressed bitmaps, which every Windows reads; and 256
  pixels, which Explorer's large and extra-large views take, as a PNG, the form Windows
  expects at that size (and the only one that keeps the file small);
- packaging/icons/ishioki.svg, the scalable icon of the desktop entry (hicolor theme);
- packaging/icons/<n>x<n>/ishioki.png, the same at the sizes desktops look for first;
- with --png SIZE [--maskable] OUT, one PNG of SIZE pixels, which the web build draws as it
  builds for the served page's manifest (a maskable one is the board to its edges: a phone
  cuts it to its own shape, keeping the middle 80 %, where the stone lies; from 128 pixels
  up each pixel is the mean of 2 x 2 samples).

All of them come from the one drawing below (DRAWING): the bitmaps are sampled from it, each
pixel the mean of 8 x 8 samples so that the edges are smooth, and the SVG states its shapes.
The files are committed beside this script, which the build does not run: run it again only
to change the drawing (/usr/bin/python3 packaging/draw-icons.py), then commit them all."""

import math
import struct
import sys
import zlib
from pathlib import Path

BOARD = (220, 179, 92)
LINE = (70, 50, 20)
STONE = (24, 24, 24)
SHINE = (120, 120, 120)

# The drawing, in the unit square, y downwards: the board square inset by MARGIN, its two lines
# through the centre LINE_HALF_WIDTH either side, and the stone of STONE_RADIUS over them, lit
# from LIGHT_CENTRE: within LIGHT_RADIUS of it the stone's colour goes linearly towards SHINE,
# by LIGHT_STRENGTH at the centre of the light.
MARGIN = 0.04
LINE_HALF_WIDTH = 0.035
STONE_RADIUS = 0.34
LIGHT_CENTRE = (0.40, 0.40)
LIGHT_RADIUS = 0.22
LIGHT_STRENGTH = 0.6

SAMPLES = 8
ICO_SIZES = [16, 24, 32, 48, 64, 256]
ICO_PNG_FROM = 256  # this size and larger are stored as PNG in the .ico
PNG_SIZES = [16, 24, 32, 48, 64, 128, 256]


def mix(light):
    """The stone's colour where the light is `light` (0 to 1)."""
    return tuple(round(s + (h - s) * light * LIGHT_STRENGTH) for s, h in zip(STONE, SHINE))


def colour_at(x, y, margin=MARGIN):
    """The drawing at (x, y) in the unit square: RGBA, 0 to 255."""
    if not (margin <= x <= 1 - margin and margin <= y <= 1 - margin):
        return (0, 0, 0, 0)
    if math.hypot(x - 0.5, y - 0.5) <= STONE_RADIUS:
        # A soft light at the upper left makes it a stone rather than a dot.
        light = max(0.0, 1 - math.hypot(x - LIGHT_CENTRE[0], y - LIGHT_CENTRE[1]) / LIGHT_RADIUS)
        return mix(light) + (255,)
    if abs(x - 0.5) <= LINE_HALF_WIDTH or abs(y - 0.5) <= LINE_HALF_WIDTH:
        return LINE + (255,)
    return BOARD + (255,)


def pixels(size, margin=MARGIN, samples=SAMPLES):
    """Rows of RGBA pixels, top row first."""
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


def bitmap(rows):
    """One image of the .ico: a BITMAPINFOHEADER, the BGRA rows bottom up, the AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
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


def icon(images):
    """An .ico of the given rows of pixels, one image each: a bitmap, or a PNG from
    ICO_PNG_FROM pixels up. A size of 256 is written 0 in the directory."""
    bitmaps = [png(rows) if len(rows) >= ICO_PNG_FROM else bitmap(rows) for rows in images]
    out = struct.pack("<HHH", 0, 1, len(bitmaps))
    offset = 6 + 16 * len(bitmaps)
    for rows, image in zip(images, bitmaps):
        size = len(rows) % 256
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(bitmaps)


def png(rows):
    """A PNG of the rows: 8-bit RGBA, no filter, no text, no time: the same bytes every run."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    """The drawing as an SVG of 256 x 256 units: the same shapes, the light a radial gradient
    (linear in the distance from its centre, as colour_at computes it)."""
    unit = 256

    def n(v):
        return f"{v * unit:.2f}".rstrip("0").rstrip(".")

    def hex_colour(rgb):
        return "#" + "".join(f"{v:02x}" for v in rgb)

    inner = 1 - 2 * MARGIN
    line_from = 0.5 - LINE_HALF_WIDTH
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{unit}" height="{unit}" viewBox="0 0 {unit} {unit}">
  <title>ishioki</title>
  <defs>
    <radialGradient id="light" gradientUnits="userSpaceOnUse" cx="{n(LIGHT_CENTRE[0])}" cy="{n(LIGHT_CENTRE[1])}" r="{n(LIGHT_RADIUS)}">
      <stop offset="0" stop-color="{hex_colour(mix(1))}"/>
      <stop offset="1" stop-color="{hex_colour(mix(0))}"/>
    </radialGradient>
  </defs>
  <rect x="{n(MARGIN)}" y="{n(MARGIN)}" width="{n(inner)}" height="{n(inner)}" fill="{hex_colour(BOARD)}"/>
  <rect x="{n(line_from)}" y="{n(MARGIN)}" width="{n(2 * LINE_HALF_WIDTH)}" height="{n(inner)}" fill="{hex_colour(LINE)}"/>
  <rect x="{n(MARGIN)}" y="{n(line_from)}" width="{n(inner)}" height="{n(2 * LINE_HALF_WIDTH)}" fill="{hex_colour(LINE)}"/>
  <circle cx="{n(0.5)}" cy="{n(0.5)}" r="{n(STONE_RADIUS)}" fill="url(#light)"/>
</svg>
"""


def web_png(args):
    """--png SIZE [--maskable] OUT: one PNG, plain or maskable."""
    rest = [a for a in args if a != "--maskable"]
    if len(rest) != 3:
        sys.exit("usage: draw-icons.py --png SIZE [--maskable] out.png")
    size = int(rest[1])
    margin = 0.0 if "--maskable" in args else MARGIN
    Path(rest[2]).write_bytes(png(pixels(size, margin, SAMPLES if size < 128 else 2)))


if __name__ == "__main__" and sys.argv[1:2] == ["--png"]:
    web_png(sys.argv[1:])
elif __name__ == "__main__":
    packaging = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    drawn = {size: pixels(size) for size in sorted(set(ICO_SIZES + PNG_SIZES))}
    (packaging / "windows" / "ishioki.ico").write_bytes(icon([drawn[s] for s in ICO_SIZES]))
    icons = packaging / "icons"
    (icons / "ishioki.svg").parent.mkdir(parents=True, exist_ok=True)
    (icons / "ishioki.svg").write_text(svg(), encoding="utf-8")
    for size in PNG_SIZES:
        folder = icons / f"{size}x{size}"
        folder.mkdir(exist_ok=True)
        (folder / "ishioki.png").write_bytes(png(drawn[size]))

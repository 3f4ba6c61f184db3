#!/usr/bin/env python3
"""Draws the desktop icons of the browser and the word processor into packaging/icons/.

Each icon is a short list of shapes in a 256-unit square, rendered twice from that one list: as
PNG files at the hicolor theme's usual sizes (4x4 samples a pixel) and as a scalable SVG. The
colours are the Trevant brand's. Standard library only; the outputs are committed, like the
brand's art made by make_trevant_media.py.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

TEAL = (0, 128, 128)
ORANGE = (240, 140, 20)
WHITE = (255, 255, 255)
PALE = (200, 235, 235)

# Shapes: ("rrect", x0, y0, x1, y1, radius, colour), ("circle", cx, cy, r, colour),
# ("ring", cx, cy, r, width, colour), ("line", x0, y0, x1, y1, width, colour). Later shapes
# cover earlier ones.
LENS = [
    ("line", 150, 150, 214, 214, 30, ORANGE),
    ("circle", 112, 112, 62, PALE),
    ("ring", 112, 112, 62, 18, WHITE),
]
ICONS = {
    "org.ostrin.Browser": [("rrect", 8, 8, 248, 248, 44, TEAL)] + LENS,
    "org.ostrin.Writer": [
        ("rrect", 36, 8, 220, 248, 18, WHITE),
        ("rrect", 44, 16, 212, 240, 12, TEAL),
        ("line", 72, 52, 184, 52, 12, WHITE),
        ("line", 72, 84, 184, 84, 12, WHITE),
    ]
    + LENS,
}


def inside(shape, x, y):
    kind = shape[0]
    if kind == "rrect":
        _, x0, y0, x1, y1, r, _ = shape
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "circle":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ring":
        _, cx, cy, r, w, _ = shape
        return abs(math.hypot(x - cx, y - cy) - r) <= w / 2
    _, x0, y0, x1, y1, w, _ = shape
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2


def sample(shapes, x, y):
    for shape in reversed(shapes):
        if inside(shape, x, y):
            return shape[-1]
    return None


def png(shapes, size):
    grid = 4
    rows = []
    for py in range(size):
        row = bytearray(b"\0")  # filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(grid):
                for sx in range(grid):
                    x = (px + (sx + 0.5) / grid) * 256 / size
                    y = (py + (sy + 0.5) / grid) * 256 / size
                    colour = sample(shapes, x, y)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // (grid * grid)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def svg(shapes):
    parts = []
    for shape in shapes:
        kind, colour = shape[0], hex_colour(shape[-1])
        if kind == "rrect":
            _, x0, y0, x1, y1, r, _ = shape
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>' %
                         (x0, y0, x1 - x0, y1 - y0, r, colour))
        elif kind == "circle":
            _, cx, cy, r, _ = shape
            parts.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r, colour))
        elif kind == "ring":
            _, cx, cy, r, w, _ = shape
            parts.append('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" '
                         'stroke-width="%d"/>' % (cx, cy, r, colour, w))
        else:
            _, x0, y0, x1, y1, w, _ = shape
            parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="%d" '
                         'stroke-linecap="round"/>' % (x0, y0, x1, y1, colour, w))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n  ' + "\n  ".join(parts) + "\n</svg>\n")


def main():
    for name, shapes in ICONS.items():
        for size in SIZES:
            folder = os.path.join(OUT, "%dx%d" % (size, size))
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, name + ".png"), "wb") as out:
                out.write(png(shapes, size))
        folder = os.path.join(OUT, "scalable")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w") as out:
            out.write(svg(shapes))


if __name__ == "__main__":
    main()

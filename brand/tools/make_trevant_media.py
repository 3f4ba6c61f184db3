#!/usr/bin/env python3
"""Draws the Trevant brand's images, cursor and sound into brand/trevant/.

The toolbar's pictures come at two scales: icons hold a 16- and a 32-pixel image, and each
bitmap "name.bmp" has a "name@2x.bmp" twice its size for finer screens. Drawings take
continuous coordinates on the 16-pixel grid (x = 0 is the middle of the first pixel), so the
2x images are drawn from the shapes themselves, not enlarged. Standard library only. Run it again after changing a drawing; the outputs are committed so that
the build needs nothing but the files themselves.
"""
import math
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trevant")

TEAL = (0, 128, 128)
ORANGE = (240, 140, 20)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREEN = (40, 170, 60)
GREY = (150, 150, 150)
RED = (210, 40, 40)
BLUE = (40, 90, 210)
YELLOW = (250, 210, 40)
PURPLE = (120, 60, 170)


def bmp24(width, height, pixel):
    """A bottom-up 24-bit BMP; pixel(x, y) answers (r, g, b) with y = 0 at the top."""
    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def dib32(size, pixel):
    """The image part of an icon or cursor: 32-bit colour rows, then the 1-bit AND mask."""
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_row = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            rgba = pixel(x, y)
            if rgba is None:
                colour += b"\0\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = rgba
                colour += bytes((b, g, r, 255))
        mask += bits
    return info + bytes(colour) + bytes(mask)


def at2x(pixel):
    """The drawing sampled at twice the resolution: pixel centres of the finer grid."""
    return lambda x, y: pixel((x + 0.5) / 2 - 0.5, (y + 0.5) / 2 - 0.5)


def icon_file(size, pixel, kind=1, hotspot=(0, 0), sharp=False):
    """An icon (kind 1) or cursor (kind 2); `sharp` adds the same drawing at twice the size."""
    images = [(size, dib32(size, pixel))]
    if sharp:
        images.append((size * 2, dib32(size * 2, at2x(pixel))))
    planes, bits = (1, 32) if kind == 1 else hotspot
    header = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for edge, image in images:
        entries += struct.pack("<BBBBHHII", edge % 256, edge % 256, 0, 0, planes, bits,
                               len(image), offset)
        offset += len(image)
    return header + entries + b"".join(image for _, image in images)


def bitmaps(name, width, height, pixel):
    """Writes name.bmp and name@2x.bmp of one drawing."""
    stem, ext = os.path.splitext(name)
    write(name, bmp24(width, height, pixel))
    write(stem + "@2x" + ext, bmp24(width * 2, height * 2, at2x(pixel)))


def disc(colour, ring=None, centre=7.5, radius=7.2):
    def pixel(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > radius:
            return None
        if ring and d > radius - 1.6:
            return ring
        return colour
    return pixel


def shield(fill, mark):
    """The popup blocker's sign: a rounded square with a mark drawn by `mark(x, y)`."""
    def pixel(x, y):
        edge_x = x < 0.5 or x > 14.5
        edge_y = y < 0.5 or y > 14.5
        if edge_x and edge_y:
            return None
        if edge_x or edge_y:
            return BLACK
        return WHITE if mark(x, y) else fill
    return pixel


def wav(path, seconds=0.25, rate=22050):
    frames = bytearray()
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        frequency = 880 if t < seconds / 2 else 660
        envelope = min(1.0, (count - i) / (rate * 0.05), i / (rate * 0.005))
        value = int(12000 * envelope * math.sin(2 * math.pi * frequency * t))
        frames += struct.pack("<h", value)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16,
                         1, 1, rate, rate * 2, 2, 16, b"data", len(frames))
    with open(path, "wb") as out:
        out.write(header + bytes(frames))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def between(value, first, last):
    """Whether a coordinate lies on the pixels first..last (inclusive)."""
    return first - 0.5 <= value <= last + 0.5


def logo(x, y):
    # A teal bar with an orange "T" on its left.
    if between(x, 3, 16) and between(y, 3, 6):
        return ORANGE
    if between(x, 8, 11) and between(y, 3, 18):
        return ORANGE
    return TEAL


def logo_mask(x, y):
    corner = (x < 1.5 or x > 21.5) and (y < 1.5 or y > 19.5)
    return WHITE if corner else BLACK


def weather(x, y):
    if math.hypot(x - 6, y - 6) < 5:
        return YELLOW
    if between(y, 6, 13) and between(x, 4, 15) and math.hypot(x - 10, y - 10) < 6:
        return (230, 230, 240)
    return (255, 0, 255)


def weather_mask(x, y):
    return BLACK if weather(x, y) != (255, 0, 255) else WHITE


def bars(x, y):
    # A bitmap of vertical bars for the image search and the deals button.
    return (BLUE, ORANGE, GREEN, RED)[int((x + 0.5) // 4) % 4] if between(y, 3, 12) else WHITE


def main():
    os.makedirs(OUT, exist_ok=True)
    bitmaps("logo.bmp", 24, 22, logo)
    bitmaps("logo_mask.bmp", 24, 22, logo_mask)
    bitmaps("weather.bmp", 16, 16, weather)
    bitmaps("weather_mask.bmp", 16, 16, weather_mask)
    bitmaps("images.bmp", 16, 16, bars)
    bitmaps("images_mask.bmp", 16, 16, lambda x, y: BLACK if between(y, 3, 12) else WHITE)
    bitmaps("deals.bmp", 16, 16, bars)
    on = lambda x, y: between(x, 4, 11) and between(y, 7, 8)
    off = lambda x, y: abs(x - y) <= 1 and between(x, 3, 12)
    blocked = lambda x, y: (abs(x - y) <= 1 or abs(x + y - 15) <= 1) and between(x, 3, 12)
    allowed = lambda x, y: ((abs(y - (11 - abs(x - 6))) <= 0.5 and between(x, 3, 6)) or
                            (abs(x + y - 15) <= 0.5 and between(x, 6, 12)))
    write("popup_on.ico", icon_file(16, shield(GREEN, on), sharp=True))
    write("popup_off.ico", icon_file(16, shield(GREY, off), sharp=True))
    write("popup_blocked.ico", icon_file(16, shield(RED, blocked), sharp=True))
    write("popup_allowed.ico", icon_file(16, shield(BLUE, allowed), sharp=True))
    write("news.ico", icon_file(16, disc(ORANGE, ring=TEAL), sharp=True))
    write("horoscope.ico", icon_file(16, disc(PURPLE, ring=YELLOW), sharp=True))
    write("web.ico", icon_file(16, disc(BLUE, ring=GREEN), sharp=True))
    write("people.ico", icon_file(16, disc(GREEN, ring=BLACK), sharp=True))
    write("region_world.ico", icon_file(16, disc(TEAL), sharp=True))
    write("region_americas.ico", icon_file(16, disc(RED), sharp=True))
    write("region_europe.ico", icon_file(16, disc(BLUE), sharp=True))

    def hand(x, y):
        # An arrow with a red bar across it: the pointer while a popup was just blocked.
        if y >= 20 or x > y:
            return None
        if x == 0 or x == y or y == 19:
            return BLACK
        if 9 <= y <= 11:
            return RED
        return WHITE
    write("popup_blocked.cur", icon_file(32, hand, kind=2, hotspot=(0, 0)))
    wav(os.path.join(OUT, "popup_blocked.wav"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

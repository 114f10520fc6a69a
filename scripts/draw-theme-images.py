#!/usr/bin/env python3
"""Draws the pictures of the themes that ship with Vantrel, pixel by pixel,
and writes them as PNG files beside their theme files: themes/parchment/
parchment.png and themes/high_contrast/high_contrast.png. Nothing is taken
from elsewhere; the same run always writes the same bytes.

usage: draw-theme-images.py [ROOT]   (the repository; its themes/ folder)"""

import os
import struct
import sys
import zlib

TRANSPARENT = None  # left out where the theme draws the picture


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[TRANSPARENT] * width for _ in range(height)]

    def plot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = color

    def fill(self, x, y, width, height, color):
        for j in range(y, y + height):
            for i in range(x, x + width):
                self.plot(i, j, color)

    def frame(self, x, y, width, height, color, thickness=1):
        for t in range(thickness):
            self.fill(x + t, y + t, width - 2 * t, 1, color)
            self.fill(x + t, y + height - 1 - t, width - 2 * t, 1, color)
            self.fill(x + t, y + t, 1, height - 2 * t, color)
            self.fill(x + width - 1 - t, y + t, 1, height - 2 * t, color)

    def bevel(self, x, y, width, height, light, dark):
        """Light top and left edges, dark bottom and right ones."""
        self.fill(x, y, width, 1, light)
        self.fill(x, y, 1, height, light)
        self.fill(x, y + height - 1, width, 1, dark)
        self.fill(x + width - 1, y, 1, height, dark)

    def disc(self, x, y, size, color):
        r = size / 2
        for j in range(size):
            for i in range(size):
                if (i + 0.5 - r) ** 2 + (j + 0.5 - r) ** 2 <= r * r:
                    self.plot(x + i, y + j, color)

    def save(self, path):
        """8-bit RGBA; transparent pixels are fully clear."""
        raw = bytearray()
        for row in self.rows:
            raw.append(0)
            for color in row:
                raw += bytes((0, 0, 0, 0)) if color is None else bytes(color) + b"\xff"

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
               + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        with open(path, "wb") as out:
            out.write(png)


def grain(seed, x, y):
    """A repeatable 0..3 for wood grain and parchment fibres."""
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = (n ^ (n >> 13)) * 1274126177 & 0xFFFFFFFF
    return (n >> 16) & 3


def shade(color, step):
    return tuple(max(0, min(255, c + step)) for c in color)


# ---- Parchment: dark wood, gold studs, paper ------------------------------------------

WOOD_DARK = (74, 46, 24)
WOOD = (120, 78, 40)
WOOD_LIGHT = (160, 110, 60)
GOLD = (212, 175, 55)
PAPER = (236, 222, 180)
PAPER_DARK = (200, 180, 130)
INK = (60, 40, 20)
SEAL = (150, 30, 30)
SEAL_LIGHT = (190, 60, 50)


def wood(p, x, y, width, height, base, seed):
    """Planks along the width: a grain of lines a few shades apart."""
    for j in range(height):
        for i in range(width):
            p.plot(x + i, y + j, shade(base, (grain(seed, i // 5, j) - 1) * 8))


def paper(p, x, y, width, height, seed):
    for j in range(height):
        for i in range(width):
            p.plot(x + i, y + j, shade(PAPER, -4 * grain(seed, i, j)))


def parchment():
    p = Picture(128, 128)
    # Frames, 24 x 24, borders 6: wood with a light inner line and studs.
    for x, base, stud in ((0, WOOD, GOLD), (24, (100, 84, 70), (150, 140, 110))):
        wood(p, x, 0, 24, 24, base, 1)
        p.frame(x, 0, 24, 24, WOOD_DARK)
        p.frame(x + 5, 5, 14, 14, WOOD_LIGHT)
        for sx, sy in ((1, 1), (19, 1), (1, 19), (19, 19)):
            p.disc(x + sx, sy, 4, stud)
    # Title bars, 16 x 22, borders 4 0 4 0: planks, lighter when active.
    for x, base in ((48, WOOD_LIGHT), (64, (128, 112, 96))):
        wood(p, x, 0, 16, 22, base, 2)
        p.fill(x, 21, 16, 1, WOOD_DARK)
    # Close boxes, 14 x 14: a wax seal with a cross; hot brighter, pressed
    # sunk by a pixel.
    for x, color, sink in ((80, SEAL, 0), (94, SEAL_LIGHT, 0), (108, SEAL, 1)):
        p.disc(x + sink, sink, 14 - sink, shade(color, -30))
        p.disc(x + 1 + sink, 1 + sink, 12 - sink, color)
        for k in range(4, 10):
            p.plot(x + k + sink, k + sink, PAPER)
            p.plot(x + 13 - k + sink, k + sink, PAPER)
    # The client: paper, 32 x 32, tiled.
    paper(p, 0, 32, 32, 32, 3)
    # Buttons, 24 x 24, borders 5: normal, hot, pressed, disabled.
    for x, face, light, dark in ((32, WOOD, WOOD_LIGHT, WOOD_DARK),
                                 (56, WOOD_LIGHT, GOLD, WOOD_DARK),
                                 (80, WOOD_DARK, WOOD_DARK, WOOD_LIGHT),
                                 (104, (130, 120, 110), (160, 150, 140), (90, 84, 78))):
        wood(p, x, 32, 24, 24, face, 4)
        p.frame(x, 32, 24, 24, WOOD_DARK)
        p.bevel(x + 1, 33, 22, 22, light, dark)
    # Check boxes and radio buttons, 13 x 13: off and on.
    for x, on in ((0, False), (13, True)):
        p.fill(x, 64, 13, 13, PAPER)
        p.frame(x, 64, 13, 13, WOOD_DARK)
        if on:
            p.fill(x + 3, 67, 7, 7, INK)
    for x, on in ((26, False), (39, True)):
        p.disc(x, 64, 13, WOOD_DARK)
        p.disc(x + 1, 65, 11, PAPER)
        if on:
            p.disc(x + 4, 68, 5, INK)
    # A field, 16 x 16, borders 3: paper sunk into the wood.
    p.fill(52, 64, 16, 16, shade(PAPER, 10))
    p.bevel(52, 64, 16, 16, WOOD_DARK, WOOD_LIGHT)
    p.bevel(53, 65, 14, 14, PAPER_DARK, PAPER)
    # A slider's track, 16 x 6, borders 3 0 3 0, and its thumb, 11 x 18.
    p.fill(68, 64, 16, 6, WOOD_DARK)
    p.fill(69, 66, 14, 2, INK)
    wood(p, 84, 64, 11, 18, WOOD_LIGHT, 5)
    p.frame(84, 64, 11, 18, WOOD_DARK)
    p.fill(89, 67, 1, 12, GOLD)
    # Scroll bar: track, thumb and arrow button, 16 x 16 each, borders 3.
    paper(p, 96, 64, 16, 16, 6)
    p.frame(96, 64, 16, 16, PAPER_DARK)
    wood(p, 112, 64, 16, 16, WOOD, 7)
    p.frame(112, 64, 16, 16, WOOD_DARK)
    wood(p, 0, 80, 16, 16, WOOD_LIGHT, 8)
    p.frame(0, 80, 16, 16, WOOD_DARK)
    # Progress: track and bar, 16 x 12, borders 3.
    p.fill(16, 80, 16, 12, PAPER_DARK)
    p.frame(16, 80, 16, 12, WOOD_DARK)
    p.fill(32, 80, 16, 12, GOLD)
    p.frame(32, 80, 16, 12, WOOD_DARK)
    # A menu's box, 16 x 16, borders 3; a lit row, 16 x 16; a tooltip, 16 x 16.
    paper(p, 48, 80, 16, 16, 9)
    p.frame(48, 80, 16, 16, WOOD_DARK)
    p.frame(49, 81, 14, 14, WOOD_LIGHT)
    p.fill(64, 80, 16, 16, WOOD_LIGHT)
    p.fill(96, 80, 16, 16, PAPER)
    p.frame(96, 80, 16, 16, INK)
    # The focus ring, 16 x 16, borders 2, hollow: gold.
    p.frame(80, 80, 16, 16, GOLD, 2)
    return p


# ---- High contrast: black, white and yellow ----------------------------------------------

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)


def high_contrast():
    """Boxes of 12 x 12 with a border of 2 (borders 3 in the theme):
    white on black, yellow on black, and black with a white ring for the
    disabled; the focus ring is yellow, 3 thick, hollow; close boxes of
    18 x 18, the size the theme gives them, with a cross 2 thick: white,
    yellow when hot, black on white when pressed. Pure black is kept out of
    the drawn pixels (0x000000 is the left-out color), so black here is one
    step above it."""
    p = Picture(64, 34)
    near_black = (1, 0, 0)
    for x, ring, face in ((0, WHITE, near_black), (12, YELLOW, near_black),
                          (24, (128, 128, 128), near_black), (36, WHITE, WHITE)):
        p.fill(x, 0, 12, 12, face)
        p.frame(x, 0, 12, 12, ring, 2)
    p.frame(48, 0, 16, 16, YELLOW, 3)
    for x, ring, face in ((0, WHITE, near_black), (18, YELLOW, near_black),
                          (36, WHITE, WHITE)):
        p.fill(x, 16, 18, 18, face)
        p.frame(x, 16, 18, 18, ring, 2)
        cross = near_black if face == WHITE else ring
        for k in range(5, 13):
            for d in (0, 1):
                p.plot(x + k + d, 16 + k, cross)
                p.plot(x + 17 - k - d, 16 + k, cross)
    return p


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    themes = os.path.join(root, "themes")
    parchment().save(os.path.join(themes, "parchment", "parchment.png"))
    high_contrast().save(os.path.join(themes, "high_contrast", "high_contrast.png"))


if __name__ == "__main__":
    main()

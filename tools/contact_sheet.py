#!/usr/bin/env python3
"""Lay sprites out on one labelled sheet to eyeball them together.

Usage: python3 tools/contact_sheet.py OUT.png [--src assets/sprites] [--match TEXT] [--zoom N]

The sheet is a review aid only; write it somewhere outside the repository.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from png import read_png, write_png  # noqa: E402

# 3x5 glyphs, one string of 5 rows of 3 bits each.
_FONT = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011", "d": "110101101101110",
    "e": "111100110100111", "f": "111100110100100", "g": "011100101101011", "h": "101101111101101",
    "i": "111010010010111", "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010", "p": "110101110100100",
    "q": "010101101110011", "r": "110101110101101", "s": "011100010001110", "t": "111010010010010",
    "u": "101101101101111", "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "/": "001001010100100", "-": "000000111000000",
}


class Sheet:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.buf = bytearray(w * h * 4)
        for y in range(h):
            for x in range(w):
                v = 200 if ((x // 8) + (y // 8)) % 2 else 170  # checkerboard shows transparency
                self.put(x, y, (v, v, v + 20, 255))

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.buf[i:i + 4] = bytes(c)

    def blend(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h) or c[3] == 0:
            return
        i = (y * self.w + x) * 4
        a = c[3] / 255.0
        for k in range(3):
            self.buf[i + k] = int(round(self.buf[i + k] * (1 - a) + c[k] * a))

    def text(self, x, y, s):
        for ch in s.lower():
            glyph = _FONT.get(ch)
            if glyph:
                for r in range(5):
                    for col in range(3):
                        if glyph[r * 3 + col] == "1":
                            self.put(x + col, y + r, (20, 20, 30, 255))
            x += 4


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--src", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                  "assets", "sprites"))
    ap.add_argument("--match", default="", help="only files whose path contains one of these comma-separated texts")
    ap.add_argument("--zoom", type=int, default=1)
    ap.add_argument("--width", type=int, default=1024)
    args = ap.parse_args()

    images = []
    for dirpath, _, files in sorted(os.walk(args.src)):
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(dirpath, f), args.src)
            if f.endswith(".png") and any(m in rel for m in args.match.split(",")):
                images.append((rel[:-4], read_png(os.path.join(dirpath, f))))
    pad, label = 6, 8
    placed, x, y, row_h, width = [], pad, pad, 0, 0
    for name, (w, h, data) in images:
        cw = max(w * args.zoom, len(os.path.basename(name)) * 4)
        if x + cw > args.width and x > pad:
            x, y, row_h = pad, y + row_h + label + pad, 0
        placed.append((name, x, y, w, h, data))
        x += cw + pad
        width = max(width, x)
        row_h = max(row_h, h * args.zoom)
    sheet = Sheet(max(width, 64), y + row_h + label + pad)
    z = args.zoom
    for name, x0, y0, w, h, data in placed:
        for yy in range(h * z):
            for xx in range(w * z):
                i = ((yy // z) * w + xx // z) * 4
                sheet.blend(x0 + xx, y0 + yy, data[i:i + 4])
        sheet.text(x0, y0 + h * z + 2, os.path.basename(name))
    write_png(args.out, sheet.w, sheet.h, bytes(sheet.buf))
    print("%d images -> %s (%dx%d)" % (len(placed), args.out, sheet.w, sheet.h))


if __name__ == "__main__":
    main()

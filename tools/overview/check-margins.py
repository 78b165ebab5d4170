#!/usr/bin/env python3
"""Checks that a render of the overview keeps its white margins.

Usage: check-margins.py picture.png [x y ...]
Prints the box that holds every non-white pixel and fails unless it lies
within columns 8..393 and rows 7..673 of a 400 x 700 picture. Extra x y
pairs print the colour found there (handy when tuning the finishes).
Reads 8-bit RGB/RGBA PNG with the standard library only.
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 400, 700
LEFT, RIGHT, TOP, BOTTOM = 8, 393, 7, 673
# Anything darker than this in some channel counts as drawing, not ground.
WHITE = 250


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or ctype not in (2, 6) or interlace:
        sys.exit(f"{path}: want 8-bit RGB or RGBA, not interlaced")
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def main():
    path = sys.argv[1]
    w, h, bpp, rows = read_png(path)
    if (w, h) != (WIDTH, HEIGHT):
        sys.exit(f"{path}: {w} x {h}, want {WIDTH} x {HEIGHT}")
    x0, y0, x1, y1 = w, h, -1, -1
    for y, line in enumerate(rows):
        for x in range(w):
            if min(line[x * bpp:x * bpp + 3]) < WHITE:
                x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
    print(f"drawing: columns {x0}..{x1}, rows {y0}..{y1}")
    args = sys.argv[2:]
    for i in range(0, len(args) - 1, 2):
        x, y = int(args[i]), int(args[i + 1])
        print(f"({x},{y}) = {tuple(rows[y][x * bpp:x * bpp + 3])}")
    if x1 < 0 or x0 < LEFT or x1 > RIGHT or y0 < TOP or y1 > BOTTOM:
        sys.exit(f"outside columns {LEFT}..{RIGHT}, rows {TOP}..{BOTTOM}")
    print("margins ok")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the font fuzzer's seed: a TrueType font of three glyphs (an empty
.notdef, 'A' a triangle, 'B' a square with a hole), a format 4 cmap and one
kerning pair, small enough for the fuzzer's length limit.

    tests/fuzz/seeds/make_tiny_font.py tests/fuzz/corpus/font/tiny.ttf
"""
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def simple_glyph(contours):
    """contours: lists of on-curve (x, y) points."""
    pts = [p for c in contours for p in c]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([1] * len(pts))  # on curve, two-byte deltas
    px = py = 0
    for x, _ in pts:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in pts:
        out += struct.pack(">h", y - py)
        py = y
    return out + b"\0" * (len(out) % 2)


def main(path):
    glyphs = [b"", simple_glyph([[(50, 0), (300, 700), (550, 0)]]),
              simple_glyph([[(50, 0), (50, 700), (550, 700), (550, 0)], [(150, 100), (450, 100), (450, 600), (150, 600)]])]
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g
    loca.append(len(glyf))
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                             0, 0, 600, 700, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 0, 650, 0, 0, 600, 1, 0, 0,
                             0, 0, 0, 0, 0, 3),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, 3, 8, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"hmtx": struct.pack(">HhHhHh", 500, 0, 600, 50, 650, 50),
        b"loca": struct.pack(">%dI" % len(loca), *loca),
        b"glyf": glyf,
        # format 4: 'A'..'B' to glyphs 1..2, then the end segment
        b"cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12) + struct.pack(
            ">HHHHHHHHHHHHHHHH", 4, 32, 0, 4, 4, 1, 0, 0x42, 0xFFFF, 0, 0x41, 0xFFFF, (1 - 0x41) & 0xFFFF, 1, 0, 0),
        b"kern": struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2, -80),
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    header = struct.pack(">IHHHH", 0x10000, len(tags), 128, 3, len(tags) * 16 - 128)
    with open(path, "wb") as f:
        f.write(header + directory + body)


if __name__ == "__main__":
    main(sys.argv[1])

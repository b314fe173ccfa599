#!/usr/bin/env python3
"""Prints an 8-bit RGB or RGBA PNG's size and how many distinct colours it holds, then how many
of its pixels are each colour named after the file (as RRGGBB).

  png-colours.py FILE [RRGGBB ...]

A frame that drew nothing (a cleared screen, a black window) holds one or two colours; a
played level holds thousands. A colour only one kind of drawing uses (a guide's, a chart's bar)
counts how much of it the picture shows. Standard library only, so CI needs no imaging package.
"""
import struct
import sys
import zlib


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"{path}: only 8-bit RGB or RGBA is read here")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 0xFF
        yield width, height, channels, bytes(line)
        previous = line


wanted = [bytes.fromhex(name) for name in sys.argv[2:]]
colours = set()
counts = dict.fromkeys(wanted, 0)
for width, height, channels, line in rows(sys.argv[1]):
    for x in range(0, len(line), channels):
        pixel = line[x:x + 3]
        colours.add(pixel)
        if pixel in counts:
            counts[pixel] += 1
print(" ".join([f"{width}x{height}", str(len(colours))] + [str(counts[c]) for c in wanted]))

#!/usr/bin/env python3
"""palette_png.py IN OUT: the RGBA PNG IN (8 bits a channel, not
interlaced, as rsvg-convert writes it) as a palette PNG OUT of at most 64
colours: the 64 most frequent colours kept exactly, every other (a few
edge pixels of the antialiasing) as the nearest of them. The page's icons
are flat colours with soft edges, so this keeps them as they look at a
quarter of the bytes. Standard library only."""
import struct
import sys
import zlib

COLOURS = 64  # the icons' flat colours and enough of their edges' mixes


def chunks(data):
    offset = 8
    while offset < len(data):
        length, = struct.unpack(">I", data[offset:offset + 4])
        yield data[offset + 4:offset + 8], data[offset + 8:offset + 8 + length]
        offset += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_rgba(path):
    with open(path, "rb") as f:
        data = f.read()
    width = height = 0
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                sys.exit("%s: not an 8-bit RGBA PNG without interlacing" % path)
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4
    previous = bytearray(stride)
    pixels = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        pixels.extend(bytes(line[i:i + 4]) for i in range(0, stride, 4))
        previous = line
    return width, height, pixels


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_palette(path, width, height, pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts, key=lambda p: -counts[p])[:COLOURS]
    index = {p: i for i, p in enumerate(palette)}
    for p in counts:
        if p not in index:
            index[p] = min(range(len(palette)), key=lambda i: sum((x - y) ** 2 for x, y in zip(p, palette[i])))
    rows = b"".join(b"\0" + bytes(index[p] for p in pixels[y * width:(y + 1) * width]) for y in range(height))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(p[:3] for p in palette))
    png += chunk(b"tRNS", bytes(p[3] for p in palette))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: palette_png.py IN OUT")
    write_palette(sys.argv[2], *read_rgba(sys.argv[1]))

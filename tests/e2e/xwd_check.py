#!/usr/bin/env python3
"""xwd_check.py: turns an X window dump into a PNG and checks that the
picture shows the time graphs: pixels of the position curve (light green)
and of the velocity curve (light red) are present.

Usage: xwd_check.py DUMP.xwd OUT.png   (exit 0 when the graphs are seen)
Standard library only."""
import struct
import sys
import zlib

LIGHT_GREEN = (85, 255, 85)
LIGHT_RED = (255, 85, 85)


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, _format, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel not in (24, 32):
        raise SystemExit("xwd_check: only 24- and 32-bit dumps are read, this one has %d" % bits_per_pixel)
    size = bits_per_pixel // 8
    start = header_size + 12 * ncolors
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + size * width]
        values = (int.from_bytes(line[i:i + size], order) for i in range(0, len(line), size))
        rows.append([tuple((v & mask) >> shift for mask, shift in zip(masks, shifts)) for v in values])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    width, height, rows = read_xwd(sys.argv[1])
    write_png(sys.argv[2], width, height, rows)
    colours = {pixel for row in rows for pixel in row}
    seen = LIGHT_GREEN in colours and LIGHT_RED in colours
    print("xwd_check: %dx%d, %d colours, graphs %s" % (width, height, len(colours), "seen" if seen else "NOT seen"))
    return 0 if seen else 1


if __name__ == "__main__":
    sys.exit(main())

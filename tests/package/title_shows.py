#!/usr/bin/env python3
"""title_shows.py: the window program shows its title screen.

    tests/package/title_shows.py PROGRAM GOLDEN.png [--wm-class NAME] [--keep DIR]

Starts PROGRAM in a virtual X display (Xvfb) and takes pictures of its
window (xwd) until the window shows GOLDEN (the end-to-end tests' title
screen) at any whole-number scale, or 15 s have passed. The face of the
menu bar's date box is compared by its colours only: the window shows
today's date, the golden picture a fixed one. With --wm-class the window's class must
be NAME (a desktop entry's StartupWMClass, by which the dock groups the
window with its launcher). Exit status 0 when the title screen showed,
1 when not, 77 (skipped) without Xvfb, xdotool or xwd.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb

SKIP = 77
WIDTH, HEIGHT = 640, 480
# The face of the date box at the menu bar's right end (centred on
# GetMaxX() - 60, five cells either side, inside its raised frame): its
# pixels need only be the face's fill or ink, since any date's text fits in
# it. The frame and every other pixel must be the golden one.
DATE_FACE_LEFT, DATE_FACE_RIGHT, DATE_FACE_TOP, DATE_FACE_BOTTOM = 540, 618, 5, 19


def in_date_face(x, y):
    return DATE_FACE_LEFT <= x <= DATE_FACE_RIGHT and DATE_FACE_TOP <= y <= DATE_FACE_BOTTOM


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or a palette PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    at, idat, palette = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    if interlace or (colour, depth) not in [(2, 8), (3, 1), (3, 2), (3, 4), (3, 8)]:
        raise ValueError("%s: colour type %d, depth %d: not read here" % (path, colour, depth))
    channels = 3 if colour == 2 else 1
    stride = (width * channels * depth + 7) // 8
    unit = max(1, channels * depth // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - unit] if i >= unit else 0
            up = previous[i]
            corner = previous[i - unit] if i >= unit else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        if colour == 2:
            rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(width)])
        else:
            per_byte = 8 // depth
            row = []
            for x in range(width):
                byte = line[x // per_byte]
                shift = 8 - depth * (x % per_byte + 1)
                row.append(palette[(byte >> shift) & ((1 << depth) - 1)])
            rows.append(row)
    return width, height, rows


def read_xwd(data):
    """Width, height and a pixel reader of a 24- or 32-bit ZPixmap window dump."""
    fields = struct.unpack(">25I", data[:100])
    header_size, pixmap_format, width, height = fields[0], fields[2], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("window dump: format %d, %d bits a pixel: not read here" % (pixmap_format, bits_per_pixel))
    pixels = header_size + 12 * colours
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]

    def pixel(x, y):
        at = pixels + y * bytes_per_line + x * size
        value = int.from_bytes(data[at:at + size], order)
        return tuple((value & mask) >> shift for mask, shift in zip(masks, shifts))
    return width, height, pixel


def differences(dump, golden_rows):
    """Pixels that differ from the golden picture (in the date box's face:
    that are neither of its colours), or None when the window is no
    whole-number multiple of the screen."""
    width, height, pixel = read_xwd(dump)
    scale = width // WIDTH
    if scale < 1 or width != WIDTH * scale or height != HEIGHT * scale:
        return None
    face_colours = {golden_rows[y][x] for y in range(DATE_FACE_TOP, DATE_FACE_BOTTOM + 1)
                    for x in range(DATE_FACE_LEFT, DATE_FACE_RIGHT + 1)}
    count = 0
    for y in range(HEIGHT):
        row = golden_rows[y]
        for x in range(WIDTH):
            shown = pixel(x * scale, y * scale)
            if shown != row[x] and not (in_date_face(x, y) and shown in face_colours):
                count += 1
    return count


def main():
    args = sys.argv[1:]
    keep = wm_class = None
    while len(args) >= 4 and args[-2] in ("--keep", "--wm-class"):
        if args[-2] == "--keep":
            keep = args[-1]
        else:
            wm_class = args[-1]
        args = args[:-2]
    if len(args) != 2:
        print(__doc__.strip().split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    program, golden = args
    for tool in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP
    _, _, golden_rows = read_png(golden)
    work = keep or tempfile.mkdtemp(prefix="pendravik-title.")
    os.makedirs(work, exist_ok=True)
    try:
        server, display = xvfb.start("1280x1024x24", os.path.join(work, "xvfb.log"))
    except xvfb.XvfbError as error:
        print("FAIL: %s" % error)
        return 1
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    log = open(os.path.join(work, "program.log"), "w")
    child = subprocess.Popen([program], env=env, stdout=log, stderr=log)
    failed = True  # the work folder stays for a look after a failure
    try:
        deadline = time.monotonic() + 15
        last = "no window appeared"
        while time.monotonic() < deadline and child.poll() is None:
            time.sleep(0.2)
            found = subprocess.run(["xdotool", "search", "--name", "^PENDRAVIK$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if not found:
                continue
            dump = subprocess.run(["xwd", "-silent", "-id", found[0]], env=env, capture_output=True).stdout
            if len(dump) < 100:
                continue
            count = differences(dump, golden_rows)
            if count == 0:
                print("the title screen showed")
                if wm_class is not None:
                    classed = subprocess.run(["xdotool", "search", "--class", "^%s$" % wm_class], env=env,
                                             capture_output=True, text=True).stdout.split()
                    if found[0] not in classed:
                        print("FAIL: the window's class is not %s" % wm_class)
                        return 1
                    print("the window's class is %s" % wm_class)
                failed = False
                return 0
            last = "the window is not a whole multiple of %dx%d" % (WIDTH, HEIGHT) if count is None \
                else "%d pixels differ from %s" % (count, golden)
            with open(os.path.join(work, "window.xwd"), "wb") as f:
                f.write(dump)
        if child.poll() is not None:
            last = "the program ended with status %d" % child.returncode
        print("FAIL: no title screen: %s (see %s)" % (last, work))
        return 1
    finally:
        if child.poll() is None:
            child.send_signal(signal.SIGTERM)
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        log.close()
        xvfb.stop(server)
        if not keep and failed is False:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""pack_wasm.py HTML: the program inside the single file HTML (emscripten
writes it there as base64) deflated before it is written as base64 again.
Base64 hides the program's repeats from gzip; deflated first, the file is
a third smaller, on disk and compressed. unpack_wasm.js inflates it on the
page. Standard library only."""
import base64
import re
import sys
import zlib

PATTERN = re.compile(rb'(wasmBinaryFile=")data:application/octet-stream;base64,([A-Za-z0-9+/=]+)(")')


def packed(match):
    program = base64.b64decode(match.group(2))
    if not program.startswith(b"\0asm"):
        sys.exit("pack_wasm.py: the single file's program is packed already, or not a program")
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15, 9)  # raw deflate: no header to skip
    data = deflate.compress(program) + deflate.flush()
    return match.group(1) + b"data:application/octet-stream;base64," + base64.b64encode(data) + match.group(3)


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        html = f.read()
    html, count = PATTERN.subn(packed, html)
    if count != 1:
        sys.exit(f"pack_wasm.py: {path} holds {count} programs where one was expected")
    with open(path, "wb") as f:
        f.write(html)


main()

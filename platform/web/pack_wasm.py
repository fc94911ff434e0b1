#!/usr/bin/env python3
"""pack_wasm.py ZOPFLI HTML: the program inside the single file HTML
(emscripten writes it there as base64) deflated before it is written as
base64 again. Base64 hides the program's repeats from gzip; deflated first,
the file is a third smaller, on disk and compressed. The deflate is
zopfli's, 5 % smaller than zlib's at its best (the same format).
unpack_wasm.js inflates it on the page. Standard library and zopfli."""
import base64
import os
import re
import subprocess
import sys
import tempfile

PATTERN = re.compile(rb'(wasmBinaryFile=")data:application/octet-stream;base64,([A-Za-z0-9+/=]+)(")')


def deflated(zopfli, program):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "program.wasm")
        with open(path, "wb") as f:
            f.write(program)
        # Raw deflate: no header to skip.
        done = subprocess.run([zopfli, "--deflate", "-c", path], capture_output=True, check=False)
    if done.returncode != 0 or not done.stdout:
        sys.exit("pack_wasm.py: zopfli failed: " + done.stderr.decode(errors="replace").strip())
    return done.stdout


def packed(zopfli, match):
    program = base64.b64decode(match.group(2))
    if not program.startswith(b"\0asm"):
        sys.exit("pack_wasm.py: the single file's program is packed already, or not a program")
    data = deflated(zopfli, program)
    return match.group(1) + b"data:application/octet-stream;base64," + base64.b64encode(data) + match.group(3)


def main():
    zopfli, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        html = f.read()
    html, count = PATTERN.subn(lambda match: packed(zopfli, match), html)
    if count != 1:
        sys.exit(f"pack_wasm.py: {path} holds {count} programs where one was expected")
    with open(path, "wb") as f:
        f.write(html)


main()

#!/usr/bin/env python3
"""check_layering_test.py: the layering check on a small tree of three
libraries, once clean and once for each kind of fault it must name."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layering.py")

# low: headers only; mid: links low; top: links mid. Each case changes one thing.
CLEAN = {
    "low/low.h": "#pragma once\n#include <cstdint>\n",
    "mid/mid.h": '#pragma once\n#include "low/low.h"\n',
    "mid/mid.cpp": '#include "mid/mid.h"\n',
    "top/top.cpp": '#include "mid/mid.h"\n#include <string>\n',
}
LIBRARIES = {
    "low": ("INTERFACE_LIBRARY", "low", "", ""),
    "mid": ("STATIC_LIBRARY", "mid", "mid.cpp", "low"),
    "top": ("STATIC_LIBRARY", "top", "top.cpp", "mid"),
}
CASES = [
    ("clean", {}, {}, []),
    ("include of a library not linked", {"top/top.cpp": '#include "mid/mid.h"\n#include "low/low.h"\n'}, {},
     ['top/top.cpp:2: #include "low/low.h": reaches low, which top does not link']),
    ("link never included", {}, {"top": ("STATIC_LIBRARY", "top", "top.cpp", "mid;low")},
     ["top: links low, but none of its files includes a header of it"]),
    ("outside library not linked", {"mid/mid.cpp": '#include "mid/mid.h"\n#include <png.h>\n'}, {},
     ["mid/mid.cpp:2: #include <png.h>: reaches PNG::PNG, which mid does not link"]),
    ("include of no file", {"top/top.cpp": '#include "mid/gone.h"\n#include "mid/mid.h"\n'}, {},
     ['top/top.cpp:1: #include "mid/gone.h": no such file under the root']),
]


def run(files, libraries):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        description = os.path.join(root, "libraries.txt")
        with open(description, "w", encoding="utf-8") as out:
            for name, (kind, folder, sources, links) in libraries.items():
                out.write(f"target {name}\ntype {kind}\nfolder {folder}\nsources {sources}\nlinks {links}\n\n")
        done = subprocess.run([sys.executable, CHECK, root, description], capture_output=True, text=True)
        return done.returncode, [line for line in done.stdout.splitlines() if not line.startswith("layering:")]


def main():
    failed = 0
    for name, changed_files, changed_libraries, expected in CASES:
        status, faults = run({**CLEAN, **changed_files}, {**LIBRARIES, **changed_libraries})
        if faults != expected or status != (1 if expected else 0):
            failed += 1
            print(f"FAIL {name}: status {status}, faults {faults}, expected {expected}")
        else:
            print(f"ok   {name}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

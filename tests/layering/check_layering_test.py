#!/usr/bin/env python3
"""check_layering_test.py: the layering check on a small tree of the
program's libraries, once clean and once for each kind of fault it must
name."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layering.py")

# A small tree of the program's own libraries, so the cases meet the real
# table: the shared record, the platform headers with their internal part
# and the generic layer, the model and the plotting toolkit. Each case
# changes one thing.
CLEAN = {
    "toolkit/data_vector.h": "#pragma once\n#include <cstdint>\n",
    "platform/graph.h": "#pragma once\n",
    "platform/internal/pacing.h": '#pragma once\n#include "platform/graph.h"\n',
    "platform/poll.cpp": '#include "platform/graph.h"\n#include "pacing.h"\n',
    "app/model/model.h": '// Depends on toolkit/data_vector.h; nothing of the platform.\n#pragma once\n'
                         '#include "toolkit/data_vector.h"\n',
    "app/model/motion.cpp": '#include "app/model/model.h"\n',
    "toolkit/plotting/curve.cpp": '#include "toolkit/data_vector.h"\n#include "platform/graph.h"\n',
    "platform/window/scaling.h": "#pragma once\n",
    "platform/headless/headless.h": "#pragma once\n",
    "platform/headless/script.h": "#pragma once\n",
    "platform/headless/script.cpp": '#include "platform/headless/script.h"\n#include "platform/headless/headless.h"\n',
    "app/programs/main_replay.cpp": '#include "platform/headless/headless.h"\n',
}
ROOT, INTERNAL = "@ROOT@", "@ROOT@/platform/internal"
LIBRARIES = {
    "pendravik_data_vector": ("INTERFACE_LIBRARY", "toolkit", "", "", ROOT),
    "pendravik_platform_headers": ("INTERFACE_LIBRARY", "platform", "", "", ROOT),
    "pendravik_platform_internal": ("INTERFACE_LIBRARY", "platform/internal", "", "pendravik_platform_headers",
                                    INTERNAL),
    "pendravik_platform_generic": ("OBJECT_LIBRARY", "platform", "poll.cpp",
                                   "pendravik_platform_headers;pendravik_platform_internal", f"{ROOT};{INTERNAL}"),
    "pendravik_model": ("STATIC_LIBRARY", "app/model", "motion.cpp", "pendravik_data_vector", ROOT),
    "pendravik_plotting": ("STATIC_LIBRARY", "toolkit/plotting", "curve.cpp",
                           "pendravik_data_vector;pendravik_platform_headers", ROOT),
    "pendravik_platform_headless": ("STATIC_LIBRARY", "platform/headless", "script.cpp", "", ROOT),
    "pendravik-replay": ("EXECUTABLE", "app/programs", "main_replay.cpp", "pendravik_platform_headless", ROOT),
}
CURVE = "toolkit/plotting/curve.cpp"
CASES = [
    ("clean", {}, {}, []),
    ("include of a library not linked", {CURVE: CLEAN[CURVE] + '#include "app/model/model.h"\n'}, {},
     ['toolkit/plotting/curve.cpp:3: #include "app/model/model.h": reaches pendravik_model, '
      "which pendravik_plotting does not link"]),
    ("link never included", {CURVE: '#include "platform/graph.h"\n'}, {},
     ["pendravik_plotting: links pendravik_data_vector, but none of its files includes a header of it"]),
    ("outside library not linked", {"app/model/motion.cpp": '#include "app/model/model.h"\n#include <png.h>\n'}, {},
     ["app/model/motion.cpp:2: #include <png.h>: reaches PNG::PNG, which pendravik_model does not link"]),
    ("include of no file", {CURVE: '#include "toolkit/gone.h"\n' + CLEAN[CURVE]}, {},
     ['toolkit/plotting/curve.cpp:1: #include "toolkit/gone.h": no such file under the root']),
    ("include of a library not on the allow-list",
     {"app/model/motion.cpp": '#include "app/model/model.h"\n#include "platform/graph.h"\n'},
     {"pendravik_model": ("STATIC_LIBRARY", "app/model", "motion.cpp",
                          "pendravik_data_vector;pendravik_platform_headers", ROOT)},
     ["pendravik_model: links pendravik_platform_headers, which it may not use",
      'app/model/motion.cpp:2: #include "platform/graph.h": reaches pendravik_platform_headers, '
      "which pendravik_model may not include"]),
    ("internal header from another library", {CURVE: CLEAN[CURVE] + '#include "platform/internal/pacing.h"\n'}, {},
     ['toolkit/plotting/curve.cpp:3: #include "platform/internal/pacing.h": an internal header of the platform, '
      "for the platform's own libraries only"]),
    ("internal header by its bare name, outside the platform", {CURVE: CLEAN[CURVE] + '#include "pacing.h"\n'}, {},
     ['toolkit/plotting/curve.cpp:3: #include "pacing.h": no such file under the root']),
    ("device-private header from another library",
     {CURVE: CLEAN[CURVE] + '#include "platform/headless/script.h"\n'}, {},
     ['toolkit/plotting/curve.cpp:3: #include "platform/headless/script.h": a header private to the device of '
      "platform/headless/, for the libraries of that folder only"]),
    ("device-private header from a program",
     {"app/programs/main_replay.cpp": '#include "platform/headless/headless.h"\n#include "platform/headless/script.h"\n'},
     {}, ['app/programs/main_replay.cpp:2: #include "platform/headless/script.h": a header private to the device of '
          "platform/headless/, for the libraries of that folder only"]),
    ("window devices' shared header outside the platform",
     {CURVE: CLEAN[CURVE] + '#include "platform/window/scaling.h"\n'}, {},
     ['toolkit/plotting/curve.cpp:3: #include "platform/window/scaling.h": a header of platform/window/, '
      "for the platform's own libraries only"]),
    ("library not in the table", {"app/stray/stray.cpp": "\n"},
     {"pendravik_stray": ("STATIC_LIBRARY", "app/stray", "stray.cpp", "", ROOT)},
     ["pendravik_stray: not in the table of what each library may use (check_layering.py ALLOWED)"]),
    ("Depends on names a library not allowed",
     {"app/model/model.h": "// Depends on the shared record and on the platform\n// (platform/graph.h).\n"
                           '#pragma once\n#include "toolkit/data_vector.h"\n'}, {},
     ['app/model/model.h:1: "Depends on" names pendravik_platform_headers ("the platform"), '
      "which pendravik_model may not use"]),
]


def run(files, libraries):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        description = os.path.join(root, "libraries.txt")
        with open(description, "w", encoding="utf-8") as out:
            for name, (kind, folder, sources, links, includes) in libraries.items():
                includes = includes.replace(ROOT, root)
                out.write(f"target {name}\ntype {kind}\nfolder {folder}\nsources {sources}\nlinks {links}\n"
                          f"includes {includes}\n\n")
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

#!/usr/bin/env python3
"""check_layering.py ROOT LIBRARIES: fails unless every library of the
program links exactly the libraries its files include, and only libraries
that the table of docs/architecture.md lets it use (ALLOWED below).

LIBRARIES is written by tests/layering/CMakeLists.txt: for each library its
type, its folder (relative to ROOT), its sources, its direct link libraries
and its include folders. The files of a library are its sources and the
headers of its folder that it provides. A header is provided by every
library of its folder when the folder has an interface (headers-only)
library, else by the library that compiles the .cpp of the same name, else
by every library of the folder. A quoted include is looked up under ROOT,
then beside the file, then in the library's include folders, as the
compiler does; angle-bracket includes count only for the outside libraries
named in EXTERNAL.

Three more rules:
- the headers of platform/internal/ and of the window devices' shared
  library (platform/window/) belong to the platform's own libraries
  (PLATFORM), and the headers of a device's folder (platform/NAME/, not
  the operating system's platform/os/, which the table alone governs) to
  the libraries of that folder, but for the header of the device's own
  program (DEVICE_PROGRAM_HEADERS): any other library or program of app/ (the
  programs are checked for this rule only) that includes one is at fault;
- a library missing from ALLOWED is at fault, so a new one is placed in the
  table before it builds clean;
- a file's "Depends on" comment (its first sentence, up to any "nothing"
  or "no") that names a library (LIBRARY_WORDS) must name one that a
  library of the file may use.

Prints one line per fault, "FILE:LINE: ...: why" or "LIBRARY: why", and
exits 1 when there is any."""
import os
import re
import sys

# Outside libraries by the headers they bring.
EXTERNAL = {
    "PNG::PNG": re.compile(r"^png\.h$"),
    "GIF::GIF": re.compile(r"^gif_lib\.h$"),
    "SDL2::SDL2": re.compile(r"^(SDL2/|SDL\.h$|SDL_)"),
    "X11::X11": re.compile(r"^X11/"),
    "GTest::gtest": re.compile(r"^(gtest|gmock)/"),
    "GTest::gtest_main": re.compile(r"^(gtest|gmock)/"),
    "Eigen3::Eigen": re.compile(r"^(unsupported/)?Eigen/"),
    # Windows' own, for the Windows part of the operating system's seam.
    "shell32": re.compile(r"^shlobj\.h$"),
    "ole32": re.compile(r"^(objbase|combaseapi)\.h$"),
    # and for the Windows device.
    "user32": re.compile(r"^(winuser|windowsx)\.h$"),
    "gdi32": re.compile(r"^wingdi\.h$"),
    "winmm": re.compile(r"^mmsystem\.h$"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The table of docs/architecture.md: each library and what it may link and
# include, besides itself.
PLATFORM_HEADERS = "pendravik_platform_headers"
INTERNAL = "pendravik_platform_internal"
GENERIC = "pendravik_platform_generic"
OS = "pendravik_platform_os"
ALLOWED = {
    "pendravik_data_vector": set(),
    "pendravik_decimal_number": set(),
    "pendravik_translation": set(),
    "pendravik_portable_math": set(),
    "pendravik_model": {"pendravik_data_vector", "pendravik_portable_math"},
    "pendravik_plotting": {"pendravik_translation", "pendravik_data_vector", "pendravik_portable_math", PLATFORM_HEADERS},
    "pendravik_interaction": {"pendravik_translation", "pendravik_plotting", "pendravik_decimal_number", PLATFORM_HEADERS},
    "pendravik_measurement": {"pendravik_model", "pendravik_translation", "pendravik_decimal_number", "pendravik_portable_math", "Eigen3::Eigen"},
    "pendravik_words": {"pendravik_model", "pendravik_translation", "pendravik_data_vector", "pendravik_portable_math"},
    "pendravik_graphs": {"pendravik_translation", "pendravik_words", "pendravik_measurement", "pendravik_model", "pendravik_plotting",
                         "pendravik_portable_math",
                         PLATFORM_HEADERS},
    "pendravik_shell": {"pendravik_translation", "pendravik_words", "pendravik_graphs", "pendravik_model", "pendravik_interaction", "pendravik_plotting",
                        "pendravik_decimal_number", PLATFORM_HEADERS},
    "pendravik_version": set(),
    "pendravik_options": {"pendravik_translation", "pendravik_model", "pendravik_decimal_number"},
    "pendravik_window_options": {"pendravik_translation", "pendravik_options", "pendravik_model"},
    "pendravik_window_export": {"pendravik_translation", "pendravik_model", PLATFORM_HEADERS, OS},
    PLATFORM_HEADERS: set(),
    INTERNAL: {PLATFORM_HEADERS},
    OS: {"shell32", "ole32"},
    GENERIC: {"pendravik_translation", PLATFORM_HEADERS, INTERNAL, OS, "PNG::PNG"},
    "pendravik_platform_headless": {"pendravik_translation", GENERIC, INTERNAL, OS},
    "pendravik_platform_web": {"pendravik_translation", GENERIC, INTERNAL},
    "pendravik_platform_window": {PLATFORM_HEADERS},
    "pendravik_platform_window_session": {PLATFORM_HEADERS, INTERNAL},
    "pendravik_platform_sdl": {"pendravik_translation", GENERIC, INTERNAL, OS, "pendravik_platform_sdl_keymap",
                               "pendravik_platform_window", "pendravik_platform_window_session", "PNG::PNG", "SDL2::SDL2", "X11::X11"},
    "pendravik_platform_sdl_keymap": {PLATFORM_HEADERS, "SDL2::SDL2"},
    "pendravik_platform_win32": {GENERIC, INTERNAL, OS, "pendravik_platform_window", "pendravik_platform_window_session",
                                 "user32", "gdi32", "winmm"},
    "pendravik_windows_program": set(),
    "pendravik_test_support": {"pendravik_translation", "pendravik_plotting", "pendravik_platform_headless", PLATFORM_HEADERS, "GIF::GIF",
                               "GTest::gtest"},
}
# The platform's own libraries, the only ones that may include its internal headers.
PLATFORM = {PLATFORM_HEADERS, INTERNAL, GENERIC, OS, "pendravik_platform_headless", "pendravik_platform_web",
            "pendravik_platform_window", "pendravik_platform_window_session", "pendravik_platform_sdl", "pendravik_platform_sdl_keymap",
            "pendravik_platform_win32", "pendravik_windows_program"}
INTERNAL_FOLDER = "platform/internal/"
# What every window device shares: for the platform's own libraries, as the internal headers.
SHARED_FOLDERS = {"platform/window/"}
# Folders of platform/ that hold no device: the table alone says who includes their headers.
LIBRARY_FOLDERS = {"platform/os/"}
# A device's headers that its program includes; every other header of a
# device's folder is private to the libraries of that folder.
DEVICE_PROGRAM_HEADERS = {"platform/headless/headless.h", "platform/web/web.h"}

# How a "Depends on" comment names a library: by a path of its folder or by
# its usual words.
LIBRARY_WORDS = [
    ("pendravik_model", re.compile(r"app/model/|\bthe model\b")),
    ("pendravik_measurement", re.compile(r"app/measurement/|\bthe measurement\b")),
    ("pendravik_words", re.compile(r"app/words/|\bthe run in words\b")),
    ("pendravik_graphs", re.compile(r"app/graphs/|\bgraph presentation\b")),
    ("pendravik_shell", re.compile(r"app/shell/|\bthe shell\b")),
    ("pendravik_interaction", re.compile(r"toolkit/interaction/|\binteraction toolkit\b")),
    ("pendravik_plotting", re.compile(r"toolkit/plotting/|\bplotting toolkit\b|\bplotting and interaction toolkit")),
    ("pendravik_data_vector", re.compile(r"toolkit/data_vector\.h")),
    ("pendravik_decimal_number", re.compile(r"toolkit/decimal/")),
    ("pendravik_translation", re.compile(r"toolkit/translation/")),
    ("pendravik_portable_math", re.compile(r"toolkit/portable_math/")),
    (PLATFORM_HEADERS, re.compile(r"platform/\w+\.h|\bthe platform\b|\bplatform's\b")),
    (INTERNAL, re.compile(re.escape(INTERNAL_FOLDER))),
    (OS, re.compile(r"platform/os/|\boperating system's\b")),
    ("pendravik_platform_headless", re.compile(r"platform/headless/|\bheadless device\b")),
    ("pendravik_platform_sdl", re.compile(r"platform/sdl/|\bwindow device\b")),
    ("pendravik_platform_web", re.compile(r"platform/web/|\bweb device\b")),
    ("pendravik_platform_win32", re.compile(r"platform/win32/|\bWindows device\b")),
    ("PNG::PNG", re.compile(r"\blibpng\b")),
    ("GIF::GIF", re.compile(r"\bgiflib\b")),
    ("SDL2::SDL2", re.compile(r"\bSDL2\b")),
    ("X11::X11", re.compile(r"\bXlib\b")),
]
DEPENDS = re.compile(r"^\s*//.*\bDepends on\b")
NEGATION = re.compile(r"\bnothing\b|\bno\b|\.(?:\s|$)")


def read_libraries(path):
    libraries, current = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line:
            continue
        key, _, value = line.partition(" ")
        if key == "target":
            current = libraries.setdefault(value, {"name": value, "includes": []})
        else:
            items = [v for v in value.split(";") if v and not v.startswith("::@")]
            current[key] = value if key in ("type", "folder") else items
    return libraries


def provided_headers(libraries, root):
    """header path (root-relative) -> names of the libraries providing it."""
    by_folder = {}
    for library in libraries.values():
        by_folder.setdefault(library["folder"], []).append(library)
    providers = {}
    for folder, members in by_folder.items():
        headers = [f for f in sorted(os.listdir(os.path.join(root, folder))) if f.endswith(".h")]
        interface = any(m["type"] == "INTERFACE_LIBRARY" for m in members)
        for header in headers:
            stem = header[:-2]
            compiling = [m["name"] for m in members if stem + ".cpp" in m["sources"]]
            names = [m["name"] for m in members] if interface or not compiling else compiling
            providers[os.path.join(folder, header) if folder else header] = set(names)
    return providers


def files_of(library, providers):
    folder = library["folder"]
    sources = [os.path.join(folder, s) if not os.path.isabs(s) else s for s in library["sources"]]
    headers = [h for h, names in providers.items() if library["name"] in names]
    return sorted(set(sources + headers))


def resolve(root, relative, header, library):
    """The root-relative path a quoted include reaches, or None."""
    folders = [".", os.path.dirname(relative)]
    for folder in library["includes"]:
        folder = os.path.relpath(folder, root) if os.path.isabs(folder) else folder
        if not folder.startswith(".."):
            folders.append(folder)
    for folder in folders:
        path = os.path.normpath(os.path.join(folder, header))
        if os.path.exists(os.path.join(root, path)):
            return path
    return None


def private_fault(path, library):
    """Why library may not include the header at path (root-relative), or None."""
    name, parts = library["name"], path.split("/")
    if path.startswith(INTERNAL_FOLDER):
        return None if name in PLATFORM else "an internal header of the platform, for the platform's own libraries only"
    if len(parts) < 3 or parts[0] != "platform" or path in DEVICE_PROGRAM_HEADERS:
        return None
    own = "/".join(parts[:2]) + "/"
    if own in LIBRARY_FOLDERS:
        return None
    if own in SHARED_FOLDERS:
        return None if name in PLATFORM else f"a header of {own}, for the platform's own libraries only"
    if (library["folder"] + "/").startswith(own):
        return None
    return f"a header private to the device of {own}, for the libraries of that folder only"


def check_include(root, relative, header, library, providers, where, faults):
    """Faults of one quoted include; the libraries it reaches."""
    name, links = library["name"], set(library["links"])
    path = resolve(root, relative, header, library)
    if path is None:
        faults.append(f"{where}: no such file under the root")
        return set()
    private = private_fault(path, library)
    if private:
        faults.append(f"{where}: {private}")
        return set()
    owners = providers.get(path)
    if owners is None:
        faults.append(f"{where}: a header of no library")
        return set()
    reached = owners & links
    if name in owners:
        return reached
    if not reached:
        faults.append(f"{where}: reaches {' or '.join(sorted(owners))}, which {name} does not link")
    elif not reached & ALLOWED.get(name, set()):
        faults.append(f"{where}: reaches {' or '.join(sorted(reached))}, which {name} may not include")
    return reached


def check_includes(root, library, providers, faults):
    """Faults of a library's includes; the libraries they reach."""
    name, links = library["name"], set(library["links"])
    used = set()
    for path in files_of(library, providers):
        relative = os.path.relpath(path, root) if os.path.isabs(path) else path
        for number, line in enumerate(open(os.path.join(root, relative), encoding="utf-8"), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, header = match.group(1) == '"', match.group(2)
            written = f'"{header}"' if quoted else f"<{header}>"
            where = f"{relative}:{number}: #include {written}"
            if quoted:
                used |= check_include(root, relative, header, library, providers, where, faults)
                continue
            outside = {lib for lib, pattern in EXTERNAL.items() if pattern.search(header)}
            if outside and not outside & links:
                faults.append(f"{where}: reaches {' or '.join(sorted(outside))}, which {name} does not link")
            used |= outside & links
    return used


def depends_on(lines):
    """(line number, text) of each "Depends on" comment, cut at its first full stop or negation."""
    found = []
    for index, line in enumerate(lines):
        if not DEPENDS.match(line):
            continue
        text = line.split("Depends on", 1)[1]
        for following in lines[index + 1:]:
            body = following.strip()
            if not body.startswith("//") or not body[2:].strip():
                break
            text += " " + body[2:].strip()
        found.append((index + 1, NEGATION.split(text)[0]))
    return found


def check_depends_on(root, libraries, providers, faults):
    """A file's "Depends on" names only libraries one of its libraries may use."""
    users = {}
    for library in libraries.values():
        for path in files_of(library, providers):
            users.setdefault(os.path.relpath(path, root) if os.path.isabs(path) else path, set()).add(library["name"])
    for relative, names in sorted(users.items()):
        may = set(names)
        for name in names:
            may |= ALLOWED.get(name, set())
        lines = open(os.path.join(root, relative), encoding="utf-8").read().splitlines()
        for number, text in depends_on(lines):
            for named, pattern in LIBRARY_WORDS:
                match = pattern.search(text)
                if match and named not in may:
                    faults.append(f'{relative}:{number}: "Depends on" names {named} ("{match.group(0)}"), '
                                  f"which {' or '.join(sorted(names))} may not use")


def check_program(root, program, faults):
    """A program's includes of headers private to the platform."""
    for path in program["sources"]:
        relative = os.path.relpath(path, root) if os.path.isabs(path) else os.path.join(program["folder"], path)
        for number, line in enumerate(open(os.path.join(root, relative), encoding="utf-8"), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) != '"':
                continue
            reached = resolve(root, relative, match.group(2), program)
            private = reached and private_fault(reached, program)
            if private:
                faults.append(f'{relative}:{number}: #include "{match.group(2)}": {private}')


def check(root, targets):
    programs = [t for t in targets.values() if t["type"] == "EXECUTABLE"]
    libraries = {n: t for n, t in targets.items() if t["type"] != "EXECUTABLE"}
    providers = provided_headers(libraries, root)
    faults = []
    for library in sorted(libraries.values(), key=lambda l: l["name"]):
        name, links = library["name"], set(library["links"])
        if name not in ALLOWED:
            faults.append(f"{name}: not in the table of what each library may use (check_layering.py ALLOWED)")
        for link in sorted(links - ALLOWED.get(name, links)):
            faults.append(f"{name}: links {link}, which it may not use")
        used = check_includes(root, library, providers, faults)
        for link in sorted(links - used):
            if link in libraries or link in EXTERNAL:
                faults.append(f"{name}: links {link}, but none of its files includes a header of it")
            else:
                faults.append(f"{name}: links {link}, which this check does not know")
    check_depends_on(root, libraries, providers, faults)
    for program in sorted(programs, key=lambda p: p["name"]):
        check_program(root, program, faults)
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_layering.py ROOT LIBRARIES")
    root = sys.argv[1]
    libraries = read_libraries(sys.argv[2])
    faults = check(root, libraries)
    for fault in faults:
        print(fault)
    print(f"layering: {len(libraries)} libraries and programs, {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

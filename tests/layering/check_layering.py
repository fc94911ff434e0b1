#!/usr/bin/env python3
"""check_layering.py ROOT LIBRARIES: fails unless every library of the
program links exactly the libraries its files include.

LIBRARIES is written by tests/layering/CMakeLists.txt: for each library its
type, its folder (relative to ROOT), its sources and its direct link
libraries. The files of a library are its sources and the headers of its
folder that it provides. A header is provided by every library of its folder
when the folder has an interface (headers-only) library, else by the
library that compiles the .cpp of the same name, else by every library of
the folder. Quoted includes are root-relative; angle-bracket includes count
only for the outside libraries named in EXTERNAL.

Prints one line per fault, "FILE: #include X: why" or "LIBRARY: why", and
exits 1 when there is any."""
import os
import re
import sys

# Outside libraries by the headers they bring.
EXTERNAL = {
    "PNG::PNG": re.compile(r"^png\.h$"),
    "GIF::GIF": re.compile(r"^gif_lib\.h$"),
    "SDL2::SDL2": re.compile(r"^(SDL2/|SDL\.h$|SDL_)"),
    "GTest::gtest": re.compile(r"^(gtest|gmock)/"),
    "GTest::gtest_main": re.compile(r"^(gtest|gmock)/"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_libraries(path):
    libraries, current = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line:
            continue
        key, _, value = line.partition(" ")
        if key == "target":
            current = libraries.setdefault(value, {"name": value})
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


def check(root, libraries):
    providers = provided_headers(libraries, root)
    faults = []
    for library in sorted(libraries.values(), key=lambda l: l["name"]):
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
                    owners = providers.get(header)
                    if owners is None:
                        if not os.path.exists(os.path.join(root, header)):
                            faults.append(f"{where}: no such file under the root")
                        else:
                            faults.append(f"{where}: a header of no library")
                        continue
                    reached = owners & links
                    used |= reached
                    if name in owners:
                        continue
                    if not reached:
                        faults.append(f"{where}: reaches {' or '.join(sorted(owners))}, which {name} does not link")
                else:
                    outside = {lib for lib, pattern in EXTERNAL.items() if pattern.search(header)}
                    if outside and not outside & links:
                        faults.append(f"{where}: reaches {' or '.join(sorted(outside))}, which {name} does not link")
                    used |= outside & links
        for link in sorted(links - used):
            if link in libraries or link in EXTERNAL:
                faults.append(f"{name}: links {link}, but none of its files includes a header of it")
            else:
                faults.append(f"{name}: links {link}, which this check does not know")
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_layering.py ROOT LIBRARIES")
    root = sys.argv[1]
    libraries = read_libraries(sys.argv[2])
    faults = check(root, libraries)
    for fault in faults:
        print(fault)
    print(f"layering: {len(libraries)} libraries, {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""diagram.py [--write] DOC: the diagram of DOC's libraries (docs/architecture.md),
made from the layering test's table (ALLOWED of check_layering.py), so that
the two cannot disagree. The libraries stand in layers, the highest first:
a library's layer is one above the highest layer of the libraries it may
use, and each line names what that library may use (ours, highest first,
then the outside ones); our libraries' names are shown without their
prefix "pendravik_".

The diagram stands in DOC between the lines BEGIN and END below. Without
--write the test fails (status 1) when it differs there, printing what it
should be; with --write DOC is rewritten with it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layering import ALLOWED  # noqa: E402

BEGIN = "<!-- The diagram below is made by tests/layering/diagram.py from the layering test's table. -->"
END = "<!-- The end of the diagram. -->"
WIDTH = 79


def shown(library):
    """Our libraries without their common prefix."""
    return library[len("pendravik_"):] if library.startswith("pendravik_") else library


def layer_of(library, memo):
    if library not in ALLOWED:
        return -1  # an outside library: SDL2, libpng, Eigen ...
    if library not in memo:
        memo[library] = 1 + max((layer_of(used, memo) for used in ALLOWED[library]), default=-1)
    return memo[library]


def wrapped(lead, words):
    """lead, then the words parted by commas, in lines of at most WIDTH."""
    pieces = [word + "," for word in words[:-1]] + words[-1:]
    lines, line, empty = [], lead, True
    for piece in pieces:
        if not empty and len(line) + 1 + len(piece) > WIDTH:
            lines.append(line)
            line, empty = " " * len(lead), True
        line += piece if empty else " " + piece
        empty = False
    return lines + [line]


def diagram():
    memo = {}
    for library in ALLOWED:
        layer_of(library, memo)
    column = max(len(shown(library)) for library in ALLOWED) + 2
    lines = ["```"]
    for layer in range(max(memo.values()), -1, -1):
        lines.append(f"layer {layer}")
        for library in sorted(lib for lib in ALLOWED if memo[lib] == layer):
            uses = sorted(ALLOWED[library], key=lambda used: (-layer_of(used, memo), used))
            lead = f"  {shown(library):<{column}}-> "
            lines += wrapped(lead, [shown(used) for used in uses]) if uses else [lead + "nothing"]
    lines.append("```")
    return lines


def main():
    args = sys.argv[1:]
    write = args[:1] == ["--write"]
    path = args[-1]
    text = open(path, encoding="utf-8").read().split("\n")
    if BEGIN not in text or END not in text:
        print(f"{path}: no lines {BEGIN!r} and {END!r}")
        return 1
    start, end = text.index(BEGIN) + 1, text.index(END)
    made = diagram()
    if text[start:end] == made:
        return 0
    if write:
        open(path, "w", encoding="utf-8").write("\n".join(text[:start] + made + text[end:]))
        return 0
    print(f"{path}:{start + 1}: the diagram differs from the layering test's table; it should read"
          " (tests/layering/diagram.py --write " + path + " writes it):")
    print("\n".join(made))
    return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""room_check.py REPLAY PO_FOLDER: renders every screen of the program in
English and in every language of PO_FOLDER through the replay tool (its
`runs` action: each piece of text with its box) and fails unless each
language keeps to its room:
- no text runs past the screen, nor is cut off at its edge (a text that
  reaches the last columns must end as a text of the catalogue ends);
  a menu label has at most the 10
  characters of its button (it would be cut there);
- no two texts overlap;
- a menu's items start with distinct letters, told apart as the keyboard
  types them (a letter with a diacritic by its base letter too).
Prints one line per fault, "LANGUAGE SCREEN: why: TEXT", and exits 1 when
there is any."""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

CHAR = 8  # the message font's cell, pixels
SCREEN_W, SCREEN_H = 640, 480
MAIN_ITEMS = 5
LAB_ITEMS = 8  # X,V vs T, Phase plot, Values, Compare, Order, Set data, Help, Main Menu

# The screens: a name, then the keys and clicks that lead there from the
# last. The menus are walked with the arrow keys, so every language walks
# them alike; `sel` tracks the highlighted items.
def script(language):
    lines = [f"preset lang={language}", "lab"]
    screens = []

    def shot(name):
        lines.extend(["runs", "time"])  # "time" parts one screen's runs from the next
        screens.append(name)

    def choose(current, target, count):
        steps = (target - current) % count
        lines.extend(["key Right"] * steps + ["key Enter"])
        return target

    shot("title")
    main = choose(1, 3, MAIN_ITEMS)
    shot("options screen")
    lines.append("key Enter")
    main = choose(main, 4, MAIN_ITEMS)
    shot("help screen")
    lines.append("key Enter")
    main = choose(main, 1, MAIN_ITEMS)
    shot("data screen")
    lines += ["key Tab", "type x", "key Enter"]  # letters in k: the message, then the time graphs
    shot("time graphs")
    graph = choose(1, 3, LAB_ITEMS)
    shot("readout prompt")
    lines += ["click 300 100", "wait 100"]
    shot("readout")
    lines += ["click 5 470"]
    graph = choose(graph, 2, LAB_ITEMS)
    shot("phase plot")
    graph = choose(graph, 4, LAB_ITEMS)
    shot("compare")
    graph = choose(graph, 5, LAB_ITEMS)
    shot("order")
    graph = choose(graph, 7, LAB_ITEMS)
    shot("graphs menu help")
    lines.append("key Enter")
    return "\n".join(lines) + "\n", screens


RUN = re.compile(r'^run (-?\d+) (-?\d+) (-?\d+) (-?\d+) "(.*)"$')


def runs_of(log, screens):
    """screen name -> [(left, top, right, bottom, text)], blanks trimmed off the boxes."""
    found, index, current = {}, -1, None
    previous_run = False
    for line in log.splitlines():
        match = RUN.match(line)
        if not match:
            previous_run = False
            continue
        if not previous_run:
            index += 1
            current = found.setdefault(screens[index] if index < len(screens) else f"screen {index}", [])
        previous_run = True
        left, top, right, bottom = (int(g) for g in match.groups()[:4])
        text = match.group(5)
        stripped = text.strip(" ")
        if not stripped:
            continue
        lead = len(text) - len(text.lstrip(" "))
        trail = len(text) - len(text.rstrip(" "))
        if right - left + 1 >= len(text) * CHAR:  # horizontal
            left, right = left + lead * CHAR, right - trail * CHAR
        else:  # read upwards: the first character at the bottom
            bottom, top = bottom - lead * CHAR, top + trail * CHAR
        current.append((left, top, right, bottom, stripped))
    return found


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


EDGE = SCREEN_W - 2 * CHAR  # a text reaching past here touches the screen's edge


def ends_of(table):
    """The ends of the catalogue's lines, after their last placeholder."""
    ends = set()
    for text in table.values():
        for line in text.split("\n"):
            tail = re.split(r"\{\d\}", line.rstrip())[-1]
            if len(tail) >= 6:
                ends.add(tail[-6:])
    return ends


def screen_faults(runs, ends=None):
    faults = []
    for run in runs:
        text = run[4]
        if ends is not None and run[2] >= EDGE and re.search(r"[^\W\d_]", text) and text[-6:] not in ends:
            faults.append(("cut off at the screen's edge", text))
    for run in runs:
        left, top, right, bottom, text = run
        if left < 0 or top < 0 or right >= SCREEN_W or bottom >= SCREEN_H:
            faults.append(("past the screen", text))
    for i, a in enumerate(runs):
        for b in runs[i + 1:]:
            if overlaps(a, b):
                faults.append(("overlaps", f"{a[4]!r} and {b[4]!r}"))
    return faults


def base_letter(character):
    """The key that types a letter: itself, upper case, and its base letter's key."""
    upper = character.upper()
    decomposed = unicodedata.normalize("NFD", upper)
    return decomposed[0] if decomposed else upper


def read_catalogue(path):
    """msgid -> msgstr of a .po (translated, not fuzzy), enough for the menus."""
    table, entry, field, fuzzy = {}, {}, None, False
    def unquote(s):
        return bytes(s.strip()[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    def finish():
        if entry.get("msgid") and entry.get("msgstr") and not fuzzy:
            table[entry["msgid"]] = entry["msgstr"]
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        elif line.startswith("msgid "):
            finish()
            entry, field = {"msgid": unquote(line[6:])}, "msgid"
            if "fuzzy" not in line:
                pass
        elif line.startswith("msgstr "):
            entry["msgstr"], field = unquote(line[7:]), "msgstr"
        elif line.startswith('"') and field:
            entry[field] += unquote(line)
        elif not line.strip():
            finish()
            entry, field, fuzzy = {}, None, False
    finish()
    return table


MENUS = {
    "main menu": ["Set data", "Graphs", "Options", "Help", "Quit"],
    "graphs menu": ["X,V vs T", "Phase plot", "Values", "Compare", "Order", "Fit", "Set data", "Help", "Main Menu"],
}


def menu_faults(table):
    faults = []
    for menu, items in MENUS.items():
        labels = [table.get(item, item) for item in items]
        for label in labels:
            if len(label) > 10:
                faults.append((menu, "longer than its button's 10 characters", label))
        keys = {}
        for label in labels:
            first = label[:1]
            if not first or not first.isalpha() and first not in "X":
                faults.append((menu, "does not start with a letter", label))
                continue
            key = base_letter(first)
            if key in keys:
                faults.append((menu, f"first letter also of {keys[key]!r}", label))
            keys[key] = label
    return faults


def main():
    replay, po_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    languages = ["en"] + sorted(os.path.splitext(f)[0] for f in os.listdir(po_folder) if f.endswith(".po"))
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for language in languages:
            text, screens = script(language)
            path = os.path.join(work, f"{language}.script")
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
            done = subprocess.run([replay, path], cwd=work, capture_output=True, text=True, timeout=300)
            if done.returncode not in (0, 3):
                faults.append(f"{language}: the replay ended with status {done.returncode}: {done.stderr.strip()}")
                continue
            found = runs_of(done.stdout, screens)
            for screen in screens:
                if screen not in found:
                    faults.append(f"{language} {screen}: not reached")
            table = read_catalogue(os.path.join(po_folder, language + ".po")) if language != "en" else None
            for screen, runs in found.items():
                for why, what in screen_faults(runs, ends_of(table) if table else None):
                    faults.append(f"{language} {screen}: {why}: {what}")
            if table is not None:
                for menu, why, label in menu_faults(table):
                    faults.append(f"{language} {menu}: {why}: {label}")
    for fault in faults:
        print(fault)
    print(f"room check: {len(languages)} languages, {len(faults)} faults")
    return 1 if faults else 0


sys.exit(main())

#!/usr/bin/env python3
"""room_check.py REPLAY PO_FOLDER [SAMPLES]: renders every screen of the
program in English and in every language of PO_FOLDER through the replay
tool (its `runs` action: each piece of text with its box, and the messages
it logs): at each damping law the data and options screens, every graph
screen of the methods lab with its readout, the run in words, the sound's
and the menus' messages; a lesson with values locked and hidden; and with
the measurements of SAMPLES, the Fit screen. Fails unless each language
keeps to its room:
- no text runs past the screen, nor is cut off at its edge (a text that
  reaches the last column must end as a text of the catalogue ends);
  a menu label has at most the 10 characters of its button (it would be
  cut there); a message fits the bar's room;
- no two texts overlap;
- a menu's items start with distinct letters, told apart as the keyboard
  types them (a letter with a diacritic by its base letter too).
Prints one line per fault, "LANGUAGE SCREEN: why: TEXT", and exits 1 when
there is any. The walks run side by side, at most 8 at a time."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from concurrent.futures import ThreadPoolExecutor

CHAR = 8  # the message font's cell, pixels
SCREEN_W, SCREEN_H = 640, 480
MAIN_ITEMS = 5  # Set data, Graphs, Options, Help, Quit
LAWS = ["viscous", "friction", "drag", "no damping"]  # the damping codes 1 to 4
MEASUREMENT_WORDS = 30  # keys pressed to see every piece of a message shown in turns

# Where a click reads each panel of a graph screen: their middles.
PANEL_POINTS = {
    "X,V vs T": [(339, 101), (339, 252), (339, 396)],
    "Phase plot": [(272, 293), (576, 293), (272, 82)],
    "Compare": [(339, 101), (339, 252), (339, 396)],
    "Order": [(352, 242)],
    "Fit": [(346, 122), (346, 274)],
}
CURSOR_SCREENS = {"X,V vs T", "Phase plot"}  # the keyboard's readout


class Walk:
    """A replay script being written: the keys and clicks that lead from one
    stop to the next, each stop named. A stop logs the screen's runs (when
    asked) and "time", which parts its runs and messages from the next's."""

    def __init__(self, *setup):
        self.lines = list(setup)
        self.stops = []

    def stop(self, name, runs=True):
        self.lines.extend((["runs"] if runs else []) + ["time"])
        self.stops.append(name)

    def keys(self, *keys):
        self.lines.extend(f"key {key}" for key in keys)

    def choose(self, current, target, count):
        """A menu walked with the arrow keys, so every language walks it alike."""
        self.keys(*(["Right"] * ((target - current) % count) + ["Enter"]))
        return target

    def text(self):
        return "\n".join(self.lines) + "\n"


def graph_items(lab, measured):
    return (["X,V vs T", "Phase plot", "Values"] + (["Compare", "Order"] if lab else []) +
            (["Fit"] if measured else []) + ["Set data", "Help", "Main Menu"])


def walk_graphs(walk, items, law):
    """From the time graphs just drawn: each graph screen with its readout
    and messages, the run in words, the sound's messages and the menu's
    Help; back on the main menu (its highlight on Graphs) at the end."""
    count, at = len(items), 1
    walk.stop(f"{law}: time graphs")
    walk.keys(*["F2"] * MEASUREMENT_WORDS)  # the run in words, every piece and round again
    walk.stop(f"{law}: the run in words", runs=False)
    walk.keys("F4", "F4", "F4")
    walk.stop(f"{law}: sound speed", runs=False)
    for screen in [item for item in items if item in PANEL_POINTS]:
        if screen != "X,V vs T":
            at = walk.choose(at, items.index(screen) + 1, count)
        name = f"{law}: {screen}"
        walk.stop(name)
        if screen == "Fit":  # "a": the best fit on the data screen (or the teacher's note)
            walk.keys("a")
            walk.stop(f"{name}: the best fit applied")
            walk.keys("1")  # another key: the menu
        walk.keys("F3")
        walk.stop(f"{name}: sound", runs=False)
        at = walk.choose(at, items.index("Values") + 1, count)
        walk.stop(f"{name}: readout prompt")
        for x, y in PANEL_POINTS[screen]:
            walk.lines.append(f"click {x} {y}")
            walk.stop(f"{name}: readout")
        if screen in CURSOR_SCREENS:
            walk.keys("Right")
            walk.stop(f"{name}: keyboard readout")
            walk.keys("End")
            walk.stop(f"{name}: keyboard readout")
        walk.keys("Esc")
    at = walk.choose(at, items.index("Help") + 1, count)
    walk.stop(f"{law}: graphs menu help")
    for _ in range(4):  # the Help in pieces, a key for each ("1" chooses no item)
        walk.keys("1")
        walk.stop(f"{law}: graphs menu help")
    walk.choose(at, items.index("Main Menu") + 1, count)


def walk_law(language, code):
    """Every screen of the methods lab at one damping law."""
    law = LAWS[code - 1]
    walk = Walk(f"preset lang={language} damping={code}", "lab")
    walk.stop("title")
    main = walk.choose(1, 3, MAIN_ITEMS)
    walk.stop(f"{law}: options screen")
    walk.keys("Tab", "Tab")
    walk.lines.append("type x")
    walk.keys("Enter")
    walk.stop(f"{law}: options screen message")
    walk.keys("Esc")
    main = walk.choose(main, 4, MAIN_ITEMS)
    walk.stop("help screen")
    walk.keys("Enter")
    main = walk.choose(main, 1, MAIN_ITEMS)
    walk.stop(f"{law}: data screen")
    walk.keys("Enter")
    walk_graphs(walk, graph_items(True, False), law)
    walk.choose(main, 1, MAIN_ITEMS)
    walk.keys("Tab")
    walk.lines.append("type x")  # letters in k: the message, then the time graphs
    walk.keys("Enter")
    walk.stop(f"{law}: data screen message", runs=False)
    return walk


def walk_lesson(language):
    """A lesson: its task on the title and the message bar, values locked and
    hidden on the data and options screens, the teacher's note, an answer's
    verdicts."""
    task = "Find k from the period of the motion you see on these graphs"  # 60 characters, the most
    walk = Walk(f'preset lang={language} k=3.7 hide=k,b lock=m,dt,damping lesson="{task}"')
    walk.stop("lesson: title")
    main = walk.choose(1, 3, MAIN_ITEMS)
    walk.stop("lesson: options screen")
    walk.keys("Tab")
    walk.lines.append("type 2")  # the damping law is locked
    walk.stop("lesson: options screen, a locked value")
    walk.keys("Esc")
    walk.choose(main, 1, MAIN_ITEMS)
    walk.stop("lesson: data screen")
    walk.lines.append("type 5")  # m is locked
    walk.stop("lesson: data screen, a locked value")
    walk.keys("Tab")
    walk.lines.append("type 3.6")
    walk.keys("Enter")
    walk.stop("lesson: data screen, an answer close")
    walk.keys("Tab")
    walk.lines.append("type 9")
    walk.keys("Enter")
    walk.stop("lesson: data screen, an answer not yet")
    walk.keys("Tab", "Tab")
    walk.lines.append("type x")
    walk.keys("Enter")
    walk.stop("lesson: data screen, not a number")
    walk.keys("Esc")  # the graphs follow the data screen
    walk_graphs(walk, graph_items(False, False), "lesson")
    return walk


def walk_measurement(language, measurement, setup, name, lab):
    """A measurement over the graphs and its Fit screen; "a" there puts the
    best fit on the data screen (and says so, or that the teacher set it)."""
    walk = Walk(f"measured {measurement}", f"preset lang={language} delay=0 {setup}", *(["lab"] if lab else []))
    walk.stop(f"{name}: title")
    main = walk.choose(1, 2, MAIN_ITEMS)
    walk_graphs(walk, graph_items(lab, True), name)
    walk.choose(main, 1, MAIN_ITEMS)
    walk.stop(f"{name}: data screen after the fit")
    walk.keys("Esc")
    return walk


def walks(language, samples):
    """The replay scripts that together show every screen in LANGUAGE."""
    found = [walk_law(language, code) for code in range(1, len(LAWS) + 1)]
    found.append(walk_lesson(language))
    if samples:
        tracker = os.path.join(samples, "tracker_mass_a.txt")
        drag = os.path.join(samples, "sensor_drag_cm.csv")
        found.append(walk_measurement(language, tracker, "m=0.5 hide=m", "measured position", False))
        found.append(walk_measurement(language, f"{drag} v (cm/s)", "m=0.1 lock=b", "measured velocity", True))
        found.append(walk_measurement(language, f"{tracker}", "m=0", "measured, no mass", False))
    return found


LINE = re.compile(r'^(run|message|time)\b ?(.*)$')
RUN = re.compile(r'^(-?\d+) (-?\d+) (-?\d+) (-?\d+) "(.*)"$')


def stops_of(log, stops):
    """stop name -> ([(left, top, right, bottom, text)], [messages]), the
    boxes' blanks trimmed off, each stop's last runs only."""
    found, index, runs, messages, in_runs = {}, 0, [], [], False
    for line in log.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        kind, rest = match.groups()
        if kind == "time":
            name = stops[index] if index < len(stops) else f"stop {index + 1}"
            earlier = found.setdefault(name, ([], []))
            earlier[0].append(runs)
            earlier[1].extend(messages)
            index, runs, messages, in_runs = index + 1, [], [], False
            continue
        if kind == "message":
            messages.append(rest[1:-1])
            in_runs = False
            continue
        if not in_runs:
            runs, in_runs = [], True
        left, top, right, bottom, text = RUN.match(rest).groups()
        left, top, right, bottom = int(left), int(top), int(right), int(bottom)
        stripped = text.strip(" ")
        if not stripped:
            continue
        lead = len(text) - len(text.lstrip(" "))
        trail = len(text) - len(text.rstrip(" "))
        if right - left + 1 >= len(text) * CHAR:  # horizontal
            left, right = left + lead * CHAR, right - trail * CHAR
        else:  # read upwards: the first character at the bottom
            bottom, top = bottom - lead * CHAR, top + trail * CHAR
        runs.append((left, top, right, bottom, stripped))
    return found, index


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


EDGE = SCREEN_W - CHAR  # a text reaching past here fills the screen's last column


TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", "pendravik.pot")


def ends_of(table):
    """The ends of the catalogue's lines, after their last placeholder, and
    of the English texts, shown where the catalogue has none."""
    ends = set()
    for text in list(table.values()) + list(table):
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


def read_english(path):
    """The English texts of the template."""
    table, entry, field = [], None, None
    for line in open(path, encoding="utf-8"):
        if line.startswith("msgid "):
            entry, field = json.loads(line[6:]), "msgid"
        elif line.startswith('"') and field == "msgid":
            entry += json.loads(line)
        else:
            if field == "msgid" and entry:
                table.append(entry)
            field = None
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


MESSAGE_COLUMNS = 80  # the bar keeps this many characters of a message
MESSAGE_ROOM = 78  # and shows this many whole: its text starts a character in
WHOLE_PIECES = ": the run in words"  # cut at a blank to the bar's 80 characters, as in English


def message_faults(stop, messages, ends):
    """A message wider than the bar's room; one of the bar's whole 80
    characters was cut there unless it ends as a text of the catalogue
    ends (English's texts are whole)."""
    faults = []
    for message in dict.fromkeys(messages):
        if len(message) <= MESSAGE_ROOM or stop.endswith(WHOLE_PIECES):
            continue
        if len(message) >= MESSAGE_COLUMNS and ends is not None and message.rstrip()[-6:] not in ends:
            faults.append(("message cut off", message))
        else:
            faults.append(("message past the screen's edge", message))
    return faults


def check_walk(replay, work, language, number, walk, table):
    """Runs one walk; its faults, each a line."""
    path = os.path.join(work, f"{language}.{number}.script")
    with open(path, "w", encoding="utf-8") as out:
        out.write(walk.text())
    done = subprocess.run([replay, path], cwd=work, capture_output=True, text=True, timeout=300)
    if done.returncode not in (0, 3):
        return [f"{language}: the replay ended with status {done.returncode}: {done.stderr.strip()}"]
    found, reached = stops_of(done.stdout, walk.stops)
    faults = [f"{language} {stop}: not reached" for stop in walk.stops[reached:]][:1]
    ends = ends_of(table) if table else None
    for stop, (shown, messages) in found.items():
        for runs in shown:
            for why, what in screen_faults(runs, ends):
                faults.append(f"{language} {stop}: {why}: {what}")
        for why, what in message_faults(stop, messages, ends):
            faults.append(f"{language} {stop}: {why}: {what}")
    return faults


def main():
    replay, po_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    samples = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    languages = ["en"] + sorted(os.path.splitext(f)[0] for f in os.listdir(po_folder) if f.endswith(".po"))
    tables = {language: read_catalogue(os.path.join(po_folder, language + ".po")) for language in languages[1:]}
    english = list(read_english(TEMPLATE)) if os.path.exists(TEMPLATE) else []
    for table in tables.values():
        table.update({text: text for text in english if text not in table})
    faults = []
    for language, table in tables.items():
        faults += [f"{language} {menu}: {why}: {label}" for menu, why, label in menu_faults(table)]
    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        jobs = [pool.submit(check_walk, replay, work, language, number, walk, tables.get(language))
                for language in languages for number, walk in enumerate(walks(language, samples))]
        for job in jobs:
            faults += job.result()
    faults = list(dict.fromkeys(faults))  # the same fault at every law once
    for fault in faults:
        print(fault)
    print(f"room check: {len(languages)} languages, {len(faults)} faults")
    return 1 if faults else 0


sys.exit(main())

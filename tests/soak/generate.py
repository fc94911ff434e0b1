#!/usr/bin/env python3
"""generate.py: a seeded random replay script for the soak.

    tests/soak/generate.py SEED [ACTIONS] [TABLES_FILE]

Writes on standard output a script of ACTIONS (default 1000) random actions:
menu letters and any printable key, every named key, typed numbers and
junk, clicks and drags anywhere on the 640 x 480 screen (mostly followed by
a click outside the graphs where one may have started the readout), waits,
now and then the replay tool's "tables" action (to TABLES_FILE, default
soak-tables.csv: the tool writes only regular files) and "text"; often a
preset of values at the ends of what it takes (a mass of 0, 1e308, the
least double, each method, law and the delay's ends), and sometimes the
methods lab. A "time" line after
every 25th action marks progress, so the log shows how far the program took
the script. The same SEED always gives
the same script: the generator is its own splitmix64, not Python's random.
"""
import sys

MASK = (1 << 64) - 1
MARK_EVERY = 25

NAMED_KEYS = ["Enter", "Esc", "Tab", "ShiftTab", "Backspace", "Space", "Up", "Down",
              "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"] + \
             ["F%d" % n for n in range(1, 11)]
# First letters of both menus' items, and what the forms read.
MENU_LETTERS = "SGOHXPVMsgohxpvm"
NUMBER_TEXTS = ["0", "-1", "1e-300", "9e99", "-9e99", "0.1", "-0.1", "5", "999", "-5",
                "32767", "-32768", "1e308", "1e309", "-0", ".", "-", "e", "1e", "+1",
                "0.0000001", "3", "9", "-9", "2.5", "3.5", "1 2", "12345678"]


# Values a preset takes (so the run still ends with 0 or 3), at their ends.
PRESET_NUMBERS = ["0", "-0", "5e-324", "1e-300", "0.15", "5", "-2", "1e300", "1e308", "-1e308",
                  "1.7976931348623157e308"]
PRESET_CODES = {"method": [1, 2, 3], "damping": [1, 2, 3, 4], "delay": [-32768, -1, 0, 1, 5, 100]}


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


def printable_key(rng):
    c = chr(33 + rng.below(94))  # '!'..'~'; a blank is "key Space"
    return "key " + c


def typed_text(rng):
    if rng.below(2) == 0:
        return "type " + rng.pick(NUMBER_TEXTS)
    # Junk: any printable characters, blanks included (not at the start); a
    # " #" in it starts a comment, as in any action.
    length = 1 + rng.below(12)
    first = chr(33 + rng.below(94)).replace("#", "$")  # a leading "#" would be all comment
    text = first + "".join(chr(32 + rng.below(95)) for _ in range(length - 1))
    return "type " + text


def point(rng):
    # A third of the points in the top band, where the menu and the bar are.
    y = rng.below(30) if rng.below(3) == 0 else rng.below(480)
    return rng.below(640), y


def mouse_actions(rng):
    kind = rng.below(3)
    x, y = point(rng)
    if kind == 0:
        return ["click %d %d" % (x, y)]
    if kind == 1:
        return ["move %d %d" % (x, y)]
    drag = ["move %d %d" % (x, y), "press"]
    for _ in range(1 + rng.below(4)):
        drag.append("move %d %d" % point(rng))
    drag.append("release")
    return drag


def one_step(rng, mouse, tables_file):
    """One or a few lines of the script."""
    roll = rng.below(100)
    if roll < 22:
        return ["key " + rng.pick(MENU_LETTERS)]
    if roll < 24:
        return ["key " + rng.pick("Qq")]  # rare, so most runs go on for long
    if roll < 40:
        return [printable_key(rng)]
    if roll < 60:
        return ["key " + rng.pick(NAMED_KEYS)]
    if roll < 70:
        return [typed_text(rng)]
    if roll < 90:
        return mouse_actions(rng) if mouse else ["key " + rng.pick(NAMED_KEYS)]
    if roll < 97:
        return ["wait %d" % rng.pick([0, 1, 10, 100, 500, 2000, 9000])]
    if roll < 98:
        return ["text"]
    return ["tables " + tables_file]


def preset_line(rng):
    words = []
    for _ in range(1 + rng.below(5)):
        name = rng.pick(["m", "k", "b", "dt", "x0", "v0", "method", "damping", "delay"])
        value = rng.pick(PRESET_CODES[name]) if name in PRESET_CODES else rng.pick(PRESET_NUMBERS)
        words.append("%s=%s" % (name, value))
    return "preset " + " ".join(words)


# The readout reads clicks only, and the device applies nothing after
# input the program has not taken, so a key after it stalls and the run
# would end early there. The version line of F1 in a menu reads a key
# only: mouse changes there are dropped, so clicks would go into nothing
# until a key comes. A step that may lead into one is followed by what
# ends it: a click in the corner, outside every graph, field and button,
# or a blank.
LEAVE_READOUT = "click 0 479"
LEAVE_VERSION = "key Space"


def may_start_readout(line):
    words = line.split(" ", 1)
    if words[0] in ("click", "move", "press", "release"):
        return True  # on "Values", or a reading inside a graph
    return words[0] in ("key", "type") and ("v" in words[1] or "V" in words[1] or words[1] == "Enter")


def generate(seed, actions, tables_file):
    rng = SplitMix64(seed)
    lines = ["# soak seed %d, %d actions" % (seed, actions)]
    mouse = rng.below(8) != 0
    if not mouse:
        lines.append("nomouse")
    if rng.below(4) == 0:
        lines.append("date %d %d %d" % (1000 + rng.below(9000), 1 + rng.below(12), 1 + rng.below(28)))
    if rng.below(3) == 0:
        lines.append(preset_line(rng))
    if rng.below(4) == 0:
        lines.append("lab")
    done = 0
    while done < actions:
        step = one_step(rng, mouse, tables_file)
        if step[-1] == "key F1":
            step.append(LEAVE_VERSION)
        if mouse and any(may_start_readout(line) for line in step):
            step.append(LEAVE_READOUT)
        for line in step:
            lines.append(line)
            done += 1
            if done % MARK_EVERY == 0:
                lines.append("time")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) < 2 or not argv[1].isdigit():
        sys.stderr.write("usage: generate.py SEED [ACTIONS] [TABLES_FILE]\n")
        return 2
    actions = int(argv[2]) if len(argv) > 2 else 1000
    tables_file = argv[3] if len(argv) > 3 else "soak-tables.csv"
    sys.stdout.write(generate(int(argv[1]), actions, tables_file))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

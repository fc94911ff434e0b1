#!/usr/bin/env python3
"""check_scan_codes.py ROOT: the browser device's key table
(platform/web/library_pendravik.js) gives each key without a character the
scan code that platform/console.h names for it, and names every one of them.
The other devices use console.h's names directly; the page's JS cannot.

Prints one line per fault and exits 1 when there is any."""
import os
import re
import sys

# The browser's names (KeyboardEvent.key) for the keys of console.h.
BROWSER_NAMES = {
    "ArrowUp": "Up", "ArrowDown": "Down", "ArrowLeft": "Left", "ArrowRight": "Right",
    "Home": "Home", "End": "End", "PageUp": "PgUp", "PageDown": "PgDn", "Insert": "Ins", "Delete": "Del",
    **{f"F{n}": f"F{n}" for n in range(1, 11)},
}


def console_scan_codes(text):
    return {name: int(code) for name, code in re.findall(r"\bScan(\w+) = (\d+)", text)}


def browser_scan_codes(text):
    """console.h name -> code, from the JS table and Shift+Tab in mapKey."""
    table = re.search(r"namedKeys: \{(.*?)\}", text, re.S)
    codes = {}
    faults = []
    for key, code in re.findall(r"'(\w+)': 0x110000 \+ (\d+)", table.group(1) if table else ""):
        if key not in BROWSER_NAMES:
            faults.append(f"library_pendravik.js: key {key} has a scan code but no name in console.h")
            continue
        codes[BROWSER_NAMES[key]] = int(code)
    shift_tab = re.search(r"key === 'Tab' && shift\) return PW.extendedKeys \+ (\d+)", text)
    if shift_tab:
        codes["ShiftTab"] = int(shift_tab.group(1))
    return codes, faults


def check(root):
    with open(os.path.join(root, "platform/console.h"), encoding="utf-8") as f:
        console = console_scan_codes(f.read())
    with open(os.path.join(root, "platform/web/library_pendravik.js"), encoding="utf-8") as f:
        browser, faults = browser_scan_codes(f.read())
    if not console:
        faults.append("platform/console.h: no scan codes found")
    for name, code in sorted(console.items()):
        if name not in browser:
            faults.append(f"library_pendravik.js: no key gives Scan{name} ({code})")
        elif browser[name] != code:
            faults.append(f"library_pendravik.js: Scan{name} is {browser[name]}, console.h says {code}")
    for name in sorted(set(browser) - set(console)):
        faults.append(f"library_pendravik.js: scan code of {name}, which console.h does not name")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_scan_codes.py ROOT")
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    print(f"scan codes: {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

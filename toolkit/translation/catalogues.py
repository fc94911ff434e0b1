#!/usr/bin/env python3
"""catalogues.py [--leave-out PLACE,...] [--texts-apart FOLDER] OUTPUT.cpp [LANGUAGE.po...]:
writes the catalogue tables of catalogue.h from the gettext catalogues, so
that the window and the command-line programs carry their texts with no
file to find at run time.

An entry is taken when it is translated and not fuzzy; the others stay
English, as do the texts only of the desktop entry and the metainfo.
Each .po's header gives the language's own name (X-Language-Name),
its decimal mark (X-Decimal-Mark, "." unless given) and its Plural-Forms,
whose C expression becomes the catalogue's plural function. --leave-out
drops the texts found only in the given places (files, or folders ending in
"/"): the page leaves out those of the other programs, which it never shows.

--texts-apart (the page): the tables keep each language's name, mark and
plural function but no entries; its entries go to FOLDER/CODE.txt, which
the page fetches for the one language it runs in (LoadCatalogueTexts), and
all of them to FOLDER/embedded.js, which the single file carries, each
English text there once. A .txt is the code, then each entry sorted as the
tables are: its English text and its forms, each ended by a NUL, and a NUL
after the last form."""
import json
import os
import re
import sys


def unquote(text):
    body = text.strip()
    if not (body.startswith('"') and body.endswith('"')):
        raise ValueError(f"not a quoted string: {text!r}")
    body = body[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    out, i = [], 0
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a .po: dicts of msgid, msgid_plural, msgstr (a list), fuzzy."""
    entries, entry, field = [], None, None

    def finish():
        if entry is not None and "msgid" in entry:
            entries.append(entry)

    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        try:
            if line.startswith("#~") or not line.strip():
                continue
            if line.startswith("#"):
                if entry is not None and "msgid" in entry:
                    finish()
                    entry = None
                if entry is None:
                    entry = {"fuzzy": False, "msgstr": {}}
                if line.startswith("#,") and "fuzzy" in line:
                    entry["fuzzy"] = True
                if line.startswith("#:"):
                    entry.setdefault("places", []).extend(line[2:].split())
                continue
            keyword = re.match(r"^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(.*)$", line)
            if keyword:
                name, index, rest = keyword.groups()
                if name == "msgid" and entry is not None and "msgid" in entry:
                    finish()
                    entry = None
                if entry is None:
                    entry = {"fuzzy": False, "msgstr": {}}
                if name == "msgctxt":
                    raise ValueError("message contexts are not used by this program")
                if name.startswith("msgstr"):
                    field = ("msgstr", int(index or 0))
                    entry["msgstr"][field[1]] = unquote(rest)
                else:
                    field = (name, None)
                    entry[name] = unquote(rest)
            elif line.startswith('"') and field:
                if field[0] == "msgstr":
                    entry["msgstr"][field[1]] += unquote(line)
                else:
                    entry[field[0]] += unquote(line)
            else:
                raise ValueError("unexpected line")
        except ValueError as error:
            sys.exit(f"{path}:{number}: {error}")
    finish()
    return entries


LEFT_OUT = []
TEXTS_APART = None  # the folder of --texts-apart


def used_by_program(entry):
    """False for a text only of the desktop entry or the metainfo (data/),
    which msgfmt translates at build time, or only of places left out."""
    places = entry.get("places")

    def elsewhere(place):
        return place.startswith("data/") or place.endswith(".metainfo.xml") or any(
            place == left or (left.endswith("/") and place.startswith(left)) for left in LEFT_OUT)

    return not places or any(not elsewhere(p) for p in places)


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127 and char != "?":
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def header_fields(entries):
    for entry in entries:
        if entry["msgid"] == "":
            fields = {}
            for line in entry["msgstr"].get(0, "").split("\n"):
                name, _, value = line.partition(":")
                fields[name.strip()] = value.strip()
            return fields
    return {}


def plural_expression(fields, path):
    forms = fields.get("Plural-Forms", "nplurals=2; plural=(n != 1);")
    match = re.search(r"plural\s*=\s*([^;]+)", forms)
    expression = match.group(1).strip() if match else ""
    if not re.fullmatch(r"[n0-9\s%=!<>&|?:()+\-*/]+", expression):
        sys.exit(f"{path}: Plural-Forms has no plural expression of n: {forms!r}")
    return expression


def catalogue_source(path, index):
    code = os.path.splitext(os.path.basename(path))[0]
    entries = read_po(path)
    fields = header_fields(entries)
    rows = []
    for entry in entries:
        english, forms = entry["msgid"], entry["msgstr"]
        if english == "" or entry["fuzzy"] or not used_by_program(entry):
            continue
        values = [forms[i] for i in sorted(forms)]
        if not values or any(v == "" for v in values):
            continue
        rows.append((english.encode("utf-8"), "\0".join(values)))
    rows.sort(key=lambda row: row[0])
    name = fields.get("X-Language-Name", code)
    mark = fields.get("X-Decimal-Mark", ".")
    if mark not in (".", ","):
        sys.exit(f"{path}: X-Decimal-Mark is {mark!r}, not '.' or ','")
    table = "\n".join(f"    {{{c_string(e.decode('utf-8'))}, {c_string(t)}}}," for e, t in rows)
    in_table = rows and TEXTS_APART is None
    body = (f"const Entry entries{index}[] = {{\n{table}\n}};\n" if in_table else f"const Entry* const entries{index} = nullptr;\n")
    body += (f"unsigned plural{index}(unsigned long n) {{ return static_cast<unsigned>({plural_expression(fields, path)}); }}\n")
    record = f"    {{{c_string(code)}, {c_string(name)}, '{mark}', plural{index}, entries{index}, {len(rows) if in_table else 0}}},"
    return body, record, code, rows


def write_if_changed(path, content):
    if not os.path.exists(path) or open(path, encoding="utf-8", newline="").read() != content:
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(content)


def write_texts_apart(folder, languages):
    os.makedirs(folder, exist_ok=True)
    for code, rows in languages:
        texts = code + "\0" + "".join(e.decode("utf-8") + "\0" + t + "\0\0" for e, t in rows)
        write_if_changed(os.path.join(folder, code + ".txt"), texts)
    # The single file's: each English text once, then of each language
    # its forms (NUL between them) in the same order, "" where it has none.
    keys = sorted({e for _, rows in languages for e, _ in rows})
    embedded = {"english": [k.decode("utf-8") for k in keys]}
    for code, rows in languages:
        forms = dict(rows)
        embedded[code] = [forms.get(k, "") for k in keys]
    # Inside a <script>: no "<" may close it ("</script") or open a comment.
    text = json.dumps(embedded, ensure_ascii=False, separators=(",", ":"))
    write_if_changed(os.path.join(folder, "embedded.js"),
                     "var pendravikEmbeddedTexts = " + text.replace("<", "\\u003c") + ";\n")


def main():
    global TEXTS_APART
    arguments = sys.argv[1:]
    if arguments[:1] == ["--leave-out"]:
        LEFT_OUT.extend(p for p in arguments[1].split(",") if p)
        arguments = arguments[2:]
    if arguments[:1] == ["--texts-apart"]:
        TEXTS_APART = arguments[1]
        arguments = arguments[2:]
    output, paths = arguments[0], sorted(arguments[1:])
    bodies, records, languages = [], [], []
    for index, path in enumerate(paths):
        body, record, code, rows = catalogue_source(path, index)
        bodies.append(body)
        records.append(record)
        languages.append((code, rows))
    text = ["// Generated by toolkit/translation/catalogues.py from po/*.po: do not edit.",
            '#include "toolkit/translation/catalogue.h"', "", "namespace {", *bodies, "} // namespace", ""]
    if records:
        text += ["const Catalogue catalogues[] = {", *records, "};",
                 "std::span<const Catalogue> AllCatalogues() { return catalogues; }"]
    else:
        text += ["std::span<const Catalogue> AllCatalogues() { return {}; }"]
    write_if_changed(output, "\n".join(text) + "\n")
    if TEXTS_APART is not None:
        write_texts_apart(TEXTS_APART, languages)


main()

#!/usr/bin/env python3
"""minify_js.py TERSER FILE: the page's script in FILE (a .js file, or in an
.html file the script that holds the program) with its local names
shortened by terser (--mangle alone: names only, the code as it is; names
at the top level and properties, which the page and emscripten's runtime
share, stay). Standard library and terser."""
import re
import subprocess
import sys

PROGRAM_SCRIPT = re.compile(r"(<script>)((?:(?!</script>).)*?wasmBinaryFile=(?:(?!</script>).)*)(</script>)", re.S)


def mangled(terser, script):
    done = subprocess.run([terser, "--mangle"], input=script, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit("minify_js.py: terser failed: " + done.stderr.strip())
    return done.stdout.strip()


def main():
    terser, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".js"):
        text = mangled(terser, text) + "\n"
    else:
        scripts = PROGRAM_SCRIPT.findall(text)
        if len(scripts) != 1:
            sys.exit(f"minify_js.py: {path} holds {len(scripts)} program scripts where one was expected")
        text = PROGRAM_SCRIPT.sub(lambda m: m.group(1) + mangled(terser, m.group(2)) + m.group(3), text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


main()

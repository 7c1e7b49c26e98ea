#!/usr/bin/python3
"""Proves that the build keeps the rooms apart: a translation unit of a room, compiled with the very
command the build gives it (compile_commands.json), compiles as it is, and fails with one header
of a room it may not use planted at its top (gcc's -include), because that header is not found.

Usage: rooms.py BUILD_DIR
Prints one line a case; exits 1 when any case goes otherwise.
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The unit, and what is planted in it (None: the unit as it is, which must compile).
CASES = [
    ("rules/Grade.cpp", None),
    ("rules/Grade.cpp", "<QString>"),
    ("rules/Grade.cpp", '"model/NumberBoxModel.h"'),
    ("model/NumberBoxModel.cpp", None),
    ("model/NumberBoxModel.cpp", '"ui/TLabel.h"'),
    ("ui/TLabel.cpp", None),
    ("ui/TLabel.cpp", '"desktop/Looks.h"'),
    ("ui/TLabel.cpp", '"pages/PageKit.h"'),
    ("desktop/Looks.cpp", None),
    ("desktop/Looks.cpp", '"ui/TLabel.h"'),
    ("pages/UnitZensomat.cpp", None),
    ("pages/UnitZensomat.cpp", '"desktop/Looks.h"'),
    ("pages/UnitZensomat.cpp", '"app/MainForm.h"'),
]


def syntax_only(entry):
    """The build's command for the unit, checking its syntax only and writing no file."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            kept.append(word)
    return kept + ["-fsyntax-only"]


def run_case(source, entries, work, number, case):
    """Whether the case goes as the rooms want, and its line."""
    unit, plant = case
    entry = entries.get(os.path.realpath(os.path.join(source, unit)))
    if entry is None:
        return False, f"rooms: FAIL {unit}: not in the build's compile commands"
    command = syntax_only(entry)
    if plant is not None:
        planted = os.path.join(work, f"plant{number}.h")
        with open(planted, "w", encoding="utf-8") as file:
            file.write(f"#include {plant}\n")
        command[1:1] = ["-include", planted]
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    if plant is None:
        ok = run.returncode == 0
        said = "compiles" if ok else "does not compile:\n" + run.stderr
    else:
        header = plant.strip('"<>')
        # The planted header itself not found (gcc, clang), not one it includes.
        not_found = (f"{header}: No such file" in run.stderr or
                     f"'{header}' file not found" in run.stderr)
        ok = run.returncode != 0 and not_found
        said = (f"refuses {plant}" if ok else
                f"takes {plant}" if run.returncode == 0 else
                f"fails otherwise with {plant}:\n" + run.stderr)
    return ok, f"rooms: {'ok' if ok else 'FAIL'} {unit} {said}"


def main():
    build = os.path.abspath(sys.argv[1])
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = {os.path.realpath(e["file"]): e for e in json.load(file)}
    with tempfile.TemporaryDirectory() as work:
        # A few compilers at once: the cases take seconds instead of half a minute.
        with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            results = list(pool.map(lambda case: run_case(source, entries, work, *case),
                                    enumerate(CASES)))
    failures = 0
    for ok, line in results:
        print(line)
        failures += not ok
    print(f"rooms: {len(CASES) - failures} of {len(CASES)} cases as the rooms want them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

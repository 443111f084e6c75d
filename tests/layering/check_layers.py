#!/usr/bin/env python3
"""Checks that every include of the program's sources points down its layers.

    check_layers.py [SRC]     (SRC: the sources folder, by default src/ beside tests/)

A file's layer is its folder under SRC; its side is the library its folder's CMakeLists.txt adds it to:
kestrune_core (QtCore only: in a subsystem's folder, its logic) or kestrune_forms (the widgets: in a
subsystem's folder, its windows). A file the build makes a program of its own (add_executable), or puts in
the library of the .xls reading program (kestrune_xlsread, plain C++ below the core), is judged with the core. The platform's folders are split the same way, so a core file that includes a widget-side
platform header (the clipboard, a table binding, a form) is refused like logic that includes a window.
The owner of the meet's data (meet/MeetData.h) is reached by windows and the start alone: no core file
but the owner's own source includes it, so logic is handed the tables and lists it reads.
The results table as stored (比赛进程) is read through the owner's door (meet::StoredTables), which stores
the row being edited first: outside the owner's folder no statement opens it on the connection of a
recordset it was handed.
An include is found as the compiler finds it: beside the including file first, then under SRC, the one
include root of the program's libraries; so "Foo.h" or "../app/Foo.h" is judged as the file it names.
Prints one line per include that breaks the table below (file:line, the include, the rule), and per
statement that reads 比赛进程 beside the door (file:line, the rule), and fails; prints a summary and
succeeds when there is none.
"""

import os
import re
import sys
from pathlib import Path

# The subsystems along the athlete's road: the logic of each may include the logic of those before it.
ROAD = ["setup", "entries", "arrangement", "checkin", "resultsdesk", "rounds", "scoring", "honours"]
# The subsystems that come after the entries: their logic may include setup's and entries' logic.
AFTER_ENTRIES = ["booklet", "recordsheets", "certificates", "stats", "exchange"]
SUBSYSTEMS = ROAD + AFTER_ENTRIES
# The floor: each folder with the folders it may include.
FLOOR = {
    "platform": ["platform"],
    "db": ["db", "platform"],
    "meet": ["meet", "db", "platform"],
}
ROOF = "app"
# The owner of the meet's data, and the one core file that may include it: its own source.
OWNER = "meet/MeetData.h"
OWNER_SOURCE = "meet/MeetData.cpp"
# The library of the .xls reading program links less than the core, and counts with it.
LIBRARIES = {"kestrune_core": "logic", "kestrune_forms": "window", "kestrune_xlsread": "logic"}
# A program built from a file of its own (the database generators, main()) links no more than the core.
TOOL = "tool"
CORE_SIDE = ("logic", TOOL)

# The owner's folder, where the door to the tables as stored opens 比赛进程 itself.
DOOR_FOLDER = "meet"
HEATS_BESIDE_THE_DOOR = ("opens 比赛进程 on a recordset's connection: the results table as stored is read through "
                         "the owner's door (meet::StoredTables), which stores the row being edited first")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Comments, which may name anything: a line comment (not the "//" of an address in a text) or a block.
COMMENT = re.compile(r"(?<!:)//[^\n]*|/\*.*?\*/", re.DOTALL)
# A statement that opens rows to read: a recordset's open, or a row reader made.
OPENS_ROWS = re.compile(r"\.\s*open(?:FirstRows)?\s*\(|\bRowReader\b")
NAMES_THE_HEATS = re.compile(r"\bheat::table\b|比赛进程")
A_CONNECTION_HANDED = re.compile(r"\.\s*connection\s*\(\s*\)")
TARGET_SOURCES = re.compile(r"target_sources\s*\(\s*(\w+)(.*?)\)", re.DOTALL)
EXECUTABLE = re.compile(r"add_executable\s*\(\s*(\w+)(.*?)\)", re.DOTALL)


def logic_it_may_include(subsystem):
    """The subsystems whose logic the logic of `subsystem` may include, itself among them."""
    if subsystem in ROAD:
        return ROAD[: ROAD.index(subsystem) + 1]
    return ["setup", "entries", subsystem]


def kinds_of_files(src):
    """Every source a CMakeLists.txt under src builds: path relative to src → logic, window or tool."""
    kinds = {}
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        text = "\n".join(line.split("#", 1)[0] for line in cmake.read_text(encoding="utf-8").splitlines())
        folder = cmake.parent.relative_to(src)
        for _, arguments in EXECUTABLE.findall(text):
            for name in arguments.split():
                if name.endswith((".h", ".cpp")):
                    kinds[(folder / name).as_posix()] = TOOL
        for target, arguments in TARGET_SOURCES.findall(text):
            if target not in LIBRARIES:
                continue
            for name in arguments.split():
                if name in ("PRIVATE", "PUBLIC", "INTERFACE"):
                    continue
                kinds[(folder / name).as_posix()] = LIBRARIES[target]
    return kinds


def resolve(src, including, included):
    """The file an include names, relative to src, as the compiler finds it: beside the including file
    first, then under the include root src. None for a file outside src (a library's, a generated one)."""
    for base in (including.parent, src):
        candidate = Path(os.path.normpath(base / included))
        if candidate.is_file():
            try:
                return candidate.relative_to(src).as_posix()
            except ValueError:
                return None
    return None


def describe(folder, kind):
    if folder in SUBSYSTEMS:
        return f"{folder} {'logic' if kind == 'logic' else 'windows'}"
    if kind == "window" and folder != ROOF:
        return f"{folder} windows"
    return folder


def broken_rule(from_folder, from_kind, to_folder, to_kind):
    """Why an include from one layer into another is not allowed, or None when it is."""
    if from_folder == ROOF:
        return None
    if to_folder == ROOF:
        return "nothing outside app includes from app: it is the roof"
    if from_folder in FLOOR and to_folder not in FLOOR[from_folder]:
        return f"{from_folder} may include {', '.join(FLOOR[from_folder])} only"
    if from_kind in CORE_SIDE and to_kind == "window" and to_folder in FLOOR:
        return "the core links QtCore alone: none of its files includes one of kestrune_forms"
    if from_folder in FLOOR or to_folder in FLOOR:
        return None
    if from_kind == "window":
        return None
    if to_kind != "logic":
        return "a subsystem's logic includes no window"
    allowed = logic_it_may_include(from_folder)
    if to_folder in allowed:
        return None
    return f"{from_folder} logic may include the logic of {', '.join(allowed)} only, none later on the road"


def reaches_the_owner(from_path, from_folder, from_kind, to_path):
    """Why an include of the meet's owner is not allowed, or None when it is (or names another file)."""
    if to_path != OWNER or from_kind == "window" or from_folder == ROOF or from_path == OWNER_SOURCE:
        return None
    return "only windows and the start include the meet's owner: logic is handed what it reads"


def heats_read_beside_the_door(text):
    """The lines of the statements of a source that open 比赛进程 on a recordset's connection: a statement
    (up to its semicolon, comments left out) that opens rows, names the table and hands a connection()."""
    code = COMMENT.sub(lambda comment: "\n" * comment.group(0).count("\n"), text)
    lines = []
    start = 0
    for end in [m.start() for m in re.finditer(";", code)] + [len(code)]:
        statement = code[start:end]
        handed = A_CONNECTION_HANDED.search(statement)
        if handed and OPENS_ROWS.search(statement) and NAMES_THE_HEATS.search(statement):
            lines.append(code.count("\n", 0, start + handed.start()) + 1)
        start = end + 1
    return lines


def check(src):
    """The breaches of the layers under src, each a line of text, and the number of includes read."""
    src = Path(os.path.abspath(src))
    kinds = kinds_of_files(src)
    known = set(FLOOR) | set(SUBSYSTEMS) | {ROOF}
    problems = []
    includes = 0
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        relative = path.relative_to(src).as_posix()
        from_folder = relative.split("/", 1)[0]
        if from_folder not in known:
            problems.append(f"{src.name}/{relative}: the folder {from_folder} has no place in the layers")
            continue
        from_kind = kinds.get(relative)
        if from_folder in SUBSYSTEMS and from_kind is None:
            problems.append(f"{src.name}/{relative}: in neither kestrune_core nor kestrune_forms, so neither "
                            f"logic nor window")
            continue
        if from_folder in FLOOR and from_kind is None:
            problems.append(f"{src.name}/{relative}: in neither kestrune_core nor kestrune_forms nor a program "
                            f"of its own, so neither core nor windows side")
            continue
        text = path.read_text(encoding="utf-8")
        if from_folder != DOOR_FOLDER:
            for number in heats_read_beside_the_door(text):
                problems.append(f"{src.name}/{relative}:{number}: {HEATS_BESIDE_THE_DOOR}")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = resolve(src, path, included)
            if target is None or "/" not in target:
                continue
            to_folder = target.split("/", 1)[0]
            if to_folder not in known:
                continue
            includes += 1
            to_kind = kinds.get(target)
            rule = broken_rule(from_folder, from_kind, to_folder, to_kind) or reaches_the_owner(
                relative, from_folder, from_kind, target)
            if rule:
                layers = f"{describe(from_folder, from_kind)} → {describe(to_folder, to_kind)}"
                problems.append(f'{src.name}/{relative}:{number}: includes "{included}" ({layers}): {rule}')
    return problems, includes


def main(argv):
    src = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2] / "src"
    problems, includes = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} finding(s): includes that break the layers, or 比赛进程 read beside the door")
        return 1
    print(f"{includes} includes between the program's folders, every one pointing down its layers; "
          "the results table as stored read through the owner's door")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

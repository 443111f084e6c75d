#!/usr/bin/env python3
"""The layer check over small trees of sources: what it lets pass and what it reports, and how."""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_layers  # noqa: E402

# A tiny program: each folder's CMakeLists.txt puts its files in the core (logic) or the forms (windows).
TREE = {
    "platform/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Value.h)\n"
                               "target_sources(kestrune_forms PRIVATE Window.h)",
    "platform/Value.h": "",
    "platform/Window.h": '#include "platform/Value.h"',
    "db/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Table.h)\nadd_executable(makedb MakeDb.cpp)",
    "db/Table.h": '#include "platform/Value.h"',
    "db/MakeDb.cpp": '#include "db/Table.h"',
    "meet/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Lists.h Lists.cpp MeetData.h MeetData.cpp)",
    "meet/Lists.h": '#include "db/Table.h"',
    "meet/Lists.cpp": '#include "meet/Lists.h"',
    "meet/MeetData.h": '#include "meet/Lists.h"',
    "meet/MeetData.cpp": '#include "meet/MeetData.h"',
    "setup/CMakeLists.txt": "# the set-up\ntarget_sources(kestrune_core PRIVATE Confirm.h)\n"
                            "target_sources(kestrune_forms PRIVATE\n  FrmUnit.h)",
    "setup/Confirm.h": '#include "meet/Lists.h"',
    "setup/FrmUnit.h": '#include "platform/Window.h"\n#include "setup/Confirm.h"',
    "entries/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Rows.h)\n"
                              "target_sources(kestrune_forms PRIVATE FrmApply.h)",
    "entries/Rows.h": '#include "setup/Confirm.h"',
    "entries/FrmApply.h": '#include "setup/FrmUnit.h"',
    "arrangement/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Heats.h)",
    "arrangement/Heats.h": '#include "entries/Rows.h"',
    "stats/CMakeLists.txt": "target_sources(kestrune_core PRIVATE Counts.h)",
    "stats/Counts.h": '#include "entries/Rows.h"',
    "app/CMakeLists.txt": "target_sources(kestrune_forms PRIVATE FrmChair.h)",
    "app/FrmChair.h": '#include "entries/FrmApply.h"\n#include "arrangement/Heats.h"',
}


def check(changes):
    """The report on TREE with some files changed or added (a line appended to an existing file)."""
    with tempfile.TemporaryDirectory() as folder:
        src = Path(folder) / "src"
        files = dict(TREE)
        for path, text in changes.items():
            files[path] = files[path] + "\n" + text if path in files and not path.endswith(".txt") else text
        for path, text in files.items():
            (src / path).parent.mkdir(parents=True, exist_ok=True)
            (src / path).write_text(text + "\n", encoding="utf-8")
        problems, _ = check_layers.check(src)
        return problems


def planted_in_the_program(path, included):
    """What the check newly reports on a copy of the program's own sources (the libraries read from the real
    CMakeLists.txt files) once `included` is included at the end of the file at `path`, and the planted
    line's number."""
    return code_planted_in_the_program(path, f'#include "{included}"')


def code_planted_in_the_program(path, line):
    """As planted_in_the_program, with the line of code `line` appended to the file at `path`."""
    program = Path(__file__).resolve().parents[2] / "src"
    with tempfile.TemporaryDirectory() as folder:
        src = Path(folder) / "src"
        shutil.copytree(program, src)
        before, _ = check_layers.check(src)
        planted = src / path
        text = planted.read_text(encoding="utf-8")
        planted.write_text(text + line + "\n", encoding="utf-8")
        after, _ = check_layers.check(src)
        return [problem for problem in after if problem not in before], len(text.splitlines()) + 1


class LayerCheck(unittest.TestCase):
    def test_a_tree_whose_includes_point_down_passes(self):
        self.assertEqual(check({}), [])

    def test_includes_that_point_down_or_sideways_as_allowed_pass(self):
        cases = [
            ("a window includes a later subsystem's window",
             {"setup/FrmUnit.h": '#include "entries/FrmApply.h"'}),
            ("a window includes a later subsystem's logic",
             {"setup/FrmUnit.h": '#include "arrangement/Heats.h"'}),
            ("logic after the entries includes setup's logic",
             {"stats/Counts.h": '#include "setup/Confirm.h"'}),
            ("a window includes the platform's windows side",
             {"entries/FrmApply.h": '#include "platform/Window.h"'}),
            ("the platform's windows side includes its core",
             {"platform/Window.h": '#include "platform/Value.h"'}),
            ("an include of a file outside the sources is no concern",
             {"meet/Lists.h": '#include "moc_Lists.cpp"'}),
            ("a file of its own folder written without the folder",
             {"setup/FrmUnit.h": '#include "Confirm.h"'}),
            ("a window includes the meet's owner", {"entries/FrmApply.h": '#include "meet/MeetData.h"'}),
            ("the start includes the meet's owner", {"app/FrmChair.h": '#include "meet/MeetData.h"'}),
        ]
        for what, changes in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [])

    def test_an_upward_include_is_reported_with_its_place_and_the_rule_it_breaks(self):
        cases = [
            ("the platform includes the meet state", {"platform/Value.h": '#include "meet/Lists.h"'},
             'src/platform/Value.h:2: includes "meet/Lists.h" (platform → meet): '
             "platform may include platform only"),
            ("the tables include a subsystem", {"db/Table.h": '#include "setup/Confirm.h"'},
             'src/db/Table.h:2: includes "setup/Confirm.h" (db → setup logic): '
             "db may include db, platform only"),
            ("the meet state includes a window", {"meet/Lists.h": '#include "setup/FrmUnit.h"'},
             'src/meet/Lists.h:2: includes "setup/FrmUnit.h" (meet → setup windows): '
             "meet may include meet, db, platform only"),
            ("a window includes the roof", {"entries/FrmApply.h": '#include "app/FrmChair.h"'},
             'src/entries/FrmApply.h:2: includes "app/FrmChair.h" (entries windows → app): '
             "nothing outside app includes from app: it is the roof"),
            ("logic includes a window of its own subsystem",
             {"setup/Confirm.h": '#include "setup/FrmUnit.h"'},
             'src/setup/Confirm.h:2: includes "setup/FrmUnit.h" (setup logic → setup windows): '
             "a subsystem's logic includes no window"),
            ("logic includes logic later on the road", {"entries/Rows.h": '#include "arrangement/Heats.h"'},
             'src/entries/Rows.h:2: includes "arrangement/Heats.h" (entries logic → arrangement logic): '
             "entries logic may include the logic of setup, entries only, none later on the road"),
            ("logic includes a window of its folder written without the folder",
             {"setup/Confirm.h": '#include "FrmUnit.h"'},
             'src/setup/Confirm.h:2: includes "FrmUnit.h" (setup logic → setup windows): '
             "a subsystem's logic includes no window"),
            ("the meet state reaches a window through the folder above",
             {"meet/Lists.h": '#include "../setup/FrmUnit.h"'},
             'src/meet/Lists.h:2: includes "../setup/FrmUnit.h" (meet → setup windows): '
             "meet may include meet, db, platform only"),
            ("logic after the entries includes the arrangement",
             {"stats/Counts.h": '#include "arrangement/Heats.h"'},
             'src/stats/Counts.h:2: includes "arrangement/Heats.h" (stats logic → arrangement logic): '
             "stats logic may include the logic of setup, entries, stats only, none later on the road"),
        ]
        for what, changes, report in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [report])

    def test_a_core_file_that_includes_the_platforms_windows_side_is_reported(self):
        rule = "the core links QtCore alone: none of its files includes one of kestrune_forms"
        cases = [
            ("a subsystem's logic", {"entries/Rows.h": '#include "platform/Window.h"'},
             f'src/entries/Rows.h:2: includes "platform/Window.h" (entries logic → platform windows): {rule}'),
            ("the platform's core", {"platform/Value.h": '#include "platform/Window.h"'},
             f'src/platform/Value.h:2: includes "platform/Window.h" (platform → platform windows): {rule}'),
            ("the meet state", {"meet/Lists.h": '#include "platform/Window.h"'},
             f'src/meet/Lists.h:2: includes "platform/Window.h" (meet → platform windows): {rule}'),
            ("a program the build makes of one file", {"db/MakeDb.cpp": '#include "platform/Window.h"'},
             f'src/db/MakeDb.cpp:2: includes "platform/Window.h" (db → platform windows): {rule}'),
        ]
        for what, changes, report in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [report])

    def test_the_programs_own_core_may_not_include_the_clipboard_or_a_table_binding(self):
        # The program's sources as they are, with one widget-side include planted in a core file of the
        # meet state: the libraries are read from the real CMakeLists.txt files.
        for planted in ("platform/clipboard/Clipboard.h", "platform/ui/TableBinding.h"):
            with self.subTest(planted):
                reported, line = planted_in_the_program("meet/MeetLists.h", planted)
                self.assertEqual(reported, [
                    f'src/meet/MeetLists.h:{line}: includes "{planted}" (meet → platform windows): '
                    "the core links QtCore alone: none of its files includes one of kestrune_forms"])

    def test_a_core_file_that_includes_the_meets_owner_is_reported(self):
        rule = "only windows and the start include the meet's owner: logic is handed what it reads"
        cases = [
            ("a subsystem's logic", {"entries/Rows.h": '#include "meet/MeetData.h"'},
             f'src/entries/Rows.h:2: includes "meet/MeetData.h" (entries logic → meet): {rule}'),
            ("logic reaching it through the folder above", {"stats/Counts.h": '#include "../meet/MeetData.h"'},
             f'src/stats/Counts.h:2: includes "../meet/MeetData.h" (stats logic → meet): {rule}'),
            ("the meet state beside the owner", {"meet/Lists.cpp": '#include "MeetData.h"'},
             f'src/meet/Lists.cpp:2: includes "MeetData.h" (meet → meet): {rule}'),
        ]
        for what, changes, report in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [report])

    def test_the_programs_own_logic_may_not_include_the_meets_owner(self):
        # The program's sources as they are, with the owner's include planted in logic that is handed what
        # it reads: the honours' tables and the progress count.
        for logic, folder in (("honours/HonoursTables.cpp", "honours"), ("rounds/ProgressCount.cpp", "rounds")):
            with self.subTest(logic):
                reported, line = planted_in_the_program(logic, "meet/MeetData.h")
                self.assertEqual(reported, [
                    f'src/{logic}:{line}: includes "meet/MeetData.h" ({folder} logic → meet): '
                    "only windows and the start include the meet's owner: logic is handed what it reads"])

    def test_the_results_table_opened_on_a_handed_recordsets_connection_is_reported(self):
        # The door stores the row being edited first; a read beside it misses what the grid shows.
        rule = check_layers.HEATS_BESIDE_THE_DOOR
        cases = [
            ("a snapshot of the table on the grid's connection",
             {"setup/Confirm.h": "void f(R& heats) { R s; s.open(db::heat::table, heats.connection()); }"},
             [f"src/setup/Confirm.h:2: {rule}"]),
            ("a row reader over a statement naming it, written over lines",
             {"stats/Counts.h": 'ado::RowReader finals(heats.connection(),\n    u"select * from 比赛进程"_s);'},
             [f"src/stats/Counts.h:2: {rule}"]),
            ("a window's first rows of it",
             {"entries/FrmApply.h": "rs.openFirstRows(\n  db::heat::table, grid.connection(), L, 20);"},
             [f"src/entries/FrmApply.h:3: {rule}"]),
        ]
        for what, changes, report in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), report)

    def test_the_results_table_read_through_the_door_or_written_on_a_connection_passes(self):
        cases = [
            ("through the door", {"setup/Confirm.h": "auto rs = tables.stored(db::heat::table);"}),
            ("a transaction that writes it",
             {"setup/Confirm.h": "ado::Transaction t(heats.connection()); heats.addNew(); // 比赛进程"}),
            ("another table on the grid's connection",
             {"setup/Confirm.h": "s.open(db::athletes::table, heats.connection());"}),
            ("a comment that names the table and the connection",
             {"setup/Confirm.h": "// never s.open(db::heat::table, heats.connection())\nint x;"}),
            ("the owner's own folder, where the door opens it",
             {"meet/Lists.cpp": 's.open(u"比赛进程"_s, rs.connection());'}),
            ("the start's probe of a file on a connection of its own",
             {"app/FrmChair.h": "probe.open(db::heat::table, connection, L);"}),
        ]
        for what, changes in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [])

    def test_the_programs_results_desk_may_not_read_the_results_table_beside_the_door(self):
        # The program's sources as they are, with the read the merge made before it was handed the door.
        reported, line = code_planted_in_the_program(
            "resultsdesk/HeatMerge.cpp",
            "void heatNumbers(ado::Recordset& heats) {\n"
            "    ado::Recordset stored;\n"
            "    stored.open(db::heat::table, heats.connection(), ado::LockType::ReadOnly);\n"
            "}")
        self.assertEqual(reported,
                         [f"src/resultsdesk/HeatMerge.cpp:{line + 2}: {check_layers.HEATS_BESIDE_THE_DOOR}"])

    def test_files_the_check_cannot_place_are_reported(self):
        cases = [
            ("a subsystem's file in neither library", {"entries/Loose.h": ""},
             "src/entries/Loose.h: in neither kestrune_core nor kestrune_forms, so neither logic nor window"),
            ("a file that a comment alone names",
             {"entries/CMakeLists.txt": TREE["entries/CMakeLists.txt"] + "\n# Loose.h",
              "entries/Loose.h": ""},
             "src/entries/Loose.h: in neither kestrune_core nor kestrune_forms, so neither logic nor window"),
            ("a platform file in neither library", {"platform/Loose.h": ""},
             "src/platform/Loose.h: in neither kestrune_core nor kestrune_forms nor a program of its own, "
             "so neither core nor windows side"),
            ("a folder outside the layers", {"misc/Thing.h": ""},
             "src/misc/Thing.h: the folder misc has no place in the layers"),
        ]
        for what, changes, report in cases:
            with self.subTest(what):
                self.assertEqual(check(changes), [report])


if __name__ == "__main__":
    unittest.main(verbosity=2)

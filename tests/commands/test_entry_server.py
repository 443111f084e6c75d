#!/usr/bin/env python3
"""The entry server's commands as the README gives them, with another python3 first on PATH."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SERVER = ROOT / "tools" / "entry-server" / "entry_server.py"

# A python3 without the system's packages, as a pyenv or venv one is: the system's own, without its site.
OTHER_PYTHON = "#!/bin/sh\nexec /usr/bin/python3 -S \"$@\"\n"


def readme_commands():
    """The README's commands that start the entry server, each joined with its continued lines."""
    commands, current = [], None
    for line in (ROOT / "README.md").read_text(encoding="utf-8").splitlines():
        text = line.strip()
        if current is not None:
            current += " " + text.rstrip("\\").strip()
        elif text.startswith("tools/entry-server/entry_server.py"):
            current = text.rstrip("\\").strip()
        if current is not None and not text.endswith("\\"):
            commands.append(current)
            current = None
    return commands


class EntryServerCommand(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="kestrune-entry-server-"))
        self.addCleanup(shutil.rmtree, self.folder)
        bin_folder = self.folder / "bin"
        bin_folder.mkdir()
        (bin_folder / "python3").write_text(OTHER_PYTHON)
        (bin_folder / "python3").chmod(0o755)
        self.env = dict(os.environ, PATH=str(bin_folder) + os.pathsep + os.environ["PATH"])
        self.root = self.folder / "entries"

    def test_the_readmes_command_makes_the_meets_folder_with_another_python3_first_on_path(self):
        made = [c for c in readme_commands() if "--make-meet" in c]
        self.assertEqual(len(made), 1, readme_commands())
        self.assertIn("/srv/entries", made[0])
        command = made[0].replace("/srv/entries", str(self.root))
        done = subprocess.run(["sh", "-c", command], cwd=ROOT, env=self.env, capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        school = command.split("--make-meet", 1)[1].split()[0]
        self.assertTrue((self.root / "httpdocs" / "Games" / school).is_dir())

    def test_a_python_without_pyftpdlib_names_the_package_and_the_command_that_installs_it(self):
        done = subprocess.run(["python3", str(SERVER), str(self.root), "--make-meet", "示范中学"], env=self.env,
                              capture_output=True, text=True, timeout=60)
        self.assertNotEqual(done.returncode, 0)
        self.assertNotIn("Traceback", done.stderr)
        self.assertIn("pyftpdlib", done.stderr.splitlines()[0])
        self.assertIn("apt-get install python3-pyftpdlib", done.stderr)
        self.assertFalse(self.root.exists())


if __name__ == "__main__":
    unittest.main()

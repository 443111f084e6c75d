#!/usr/bin/env python3
"""The entry server's commands as the README gives them, with another python3 first on PATH."""

import os
import re
import select
import shutil
import signal
import socket
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SERVER = ROOT / "tools" / "entry-server" / "entry_server.py"

# A python3 without the system's packages, as a pyenv or venv one is: the system's own, without its site.
OTHER_PYTHON = "#!/bin/sh\nexec /usr/bin/python3 -S \"$@\"\n"

# How long a started server may take to say it listens before the test calls it silent: a hang guard only.
HANG_SECONDS = 60


def free_port():
    """A port nothing listens on now, for a command that names its port."""
    with socket.socket() as s:
        s.bind(("0.0.0.0", 0))
        return s.getsockname()[1]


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

    def readme_command(self, option):
        """The README's one command with `option`, over this test's folder instead of /srv/entries."""
        commands = [c for c in readme_commands() if option in c]
        self.assertEqual(len(commands), 1, readme_commands())
        self.assertIn("/srv/entries", commands[0])
        return commands[0].replace("/srv/entries", str(self.root))

    def make_meet(self):
        """The README's first command: the meet's folder made; the school's name."""
        command = self.readme_command("--make-meet")
        done = subprocess.run(["sh", "-c", command], cwd=ROOT, env=self.env, capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return command.split("--make-meet", 1)[1].split()[0]

    def test_the_readmes_command_makes_the_meets_folder_with_another_python3_first_on_path(self):
        school = self.make_meet()
        self.assertTrue((self.root / "httpdocs" / "Games" / school).is_dir())

    def test_the_readmes_serve_command_says_at_once_where_each_service_listens_and_what_it_serves(self):
        self.make_meet()
        served = self.readme_command("--user")
        # The README's ports, 2121 and 8080, may be taken on this machine: two free ones instead.
        ftp_port, web_port = free_port(), free_port()
        command = re.sub(r"--ftp-port \d+", "--ftp-port %d" % ftp_port, served)
        command = re.sub(r"--http-port \d+", "--http-port %d" % web_port, command)
        self.assertEqual(command.count(" %d" % ftp_port) + command.count(" %d" % web_port), 2, command)
        server = subprocess.Popen(["sh", "-c", command], cwd=ROOT, env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
                                  bufsize=0)
        self.addCleanup(server.stderr.close)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(os.killpg, server.pid, signal.SIGKILL)
        # The lines reach a pipe as they are said, not when the server ends: it does not end here. Read
        # unbuffered, so that a line read ahead is never waited for again.
        lines = []
        while len(lines) < 2:
            ready, _, _ = select.select([server.stderr], [], [], HANG_SECONDS)
            self.assertTrue(ready, "the server said %r and then nothing" % lines)
            line = server.stderr.readline().decode()
            self.assertTrue(line, "the server ended after saying %r" % lines)
            lines.append(line.rstrip("\n"))
        meets = str(self.root.resolve() / "httpdocs" / "Games")
        self.assertEqual(lines, [
            "entry_server: FTP listening on 0.0.0.0 port %d, serving the meets' folders in %s as "
            "/httpdocs/Games/<school>" % (ftp_port, meets),
            "entry_server: web listening on 0.0.0.0 port %d, serving the meets' folders in %s as /Games/<school>/"
            % (web_port, meets)])
        self.assertIsNone(server.poll())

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

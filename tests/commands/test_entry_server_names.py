#!/usr/bin/python3
"""The entry server's names, read and answered in one encoding: an FTP client of that encoding (Python's
ftplib, as a unit's entry program may be) sends the school's folder and the units' files by name and gets
every path and listing back in the encoding it sent them in."""

import ftplib
import io
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SERVER = ROOT / "tools" / "entry-server" / "entry_server.py"
SCHOOL = "示范中学"
MEET = "/httpdocs/Games/" + SCHOOL

# How long the server may take to say it listens, and a reply to come: a hang guard only.
HANG_SECONDS = 60

# The encodings a server is started with (None: as the README starts it, GBK) and its clients speak.
ENCODINGS = [(None, "gbk"), ("utf8", "utf-8")]


class EntryServerNames(unittest.TestCase):
    def start(self, option):
        """A server over a meet's folder of its own, started as the results desk's tests start it."""
        root = Path(tempfile.mkdtemp(prefix="kestrune-entry-names-"))
        self.addCleanup(shutil.rmtree, root)
        subprocess.run(["/usr/bin/python3", str(SERVER), str(root), "--make-meet", SCHOOL], check=True,
                       capture_output=True, timeout=HANG_SECONDS)
        command = ["/usr/bin/python3", str(SERVER), str(root), "--user", "kestrune", "--password", "secret",
                   "--host", "127.0.0.1", "--ftp-port", "0", "--http-port", "-1", "--print-ports",
                   "--watch-stdin"]
        if option:
            command += ["--encoding", option]
        server = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.wait, HANG_SECONDS)
        self.addCleanup(server.stdin.close)
        self.addCleanup(server.stdout.close)
        port = int(server.stdout.readline().split()[0])
        return root / "httpdocs" / "Games" / SCHOOL, port

    def client(self, port, encoding):
        ftp = ftplib.FTP(encoding=encoding, timeout=HANG_SECONDS)
        self.addCleanup(ftp.close)
        ftp.connect("127.0.0.1", port)
        ftp.login("kestrune", "secret")
        return ftp

    def test_names_sent_in_the_servers_encoding_reach_the_folder_as_those_names(self):
        for option, encoding in ENCODINGS:
            with self.subTest(encoding=encoding):
                folder, port = self.start(option)
                ftp = self.client(port, encoding)
                ftp.cwd(MEET)
                ftp.storbinary("STOR 一中.txt", io.BytesIO(b"entries"))
                ftp.mkd("二中")
                ftp.rename("一中.txt", "三中.txt")
                self.assertEqual(sorted(p.name for p in folder.iterdir()), ["三中.txt", "二中"])
                self.assertEqual((folder / "三中.txt").read_bytes(), b"entries")

    def test_paths_and_listings_come_back_in_the_encoding_the_names_were_sent_in(self):
        for option, encoding in ENCODINGS:
            with self.subTest(encoding=encoding):
                folder, port = self.start(option)
                (folder / "一中.txt").write_bytes(b"entries")
                ftp = self.client(port, encoding)
                self.assertEqual(ftp.cwd(MEET), '250 "%s" is the current directory.' % MEET)
                self.assertEqual(ftp.pwd(), MEET)
                self.assertEqual(ftp.mkd("二中"), MEET + "/二中")
                self.assertEqual(sorted(ftp.nlst()), ["一中.txt", "二中"])
                listed = []
                ftp.retrlines("LIST", listed.append)
                self.assertEqual(sorted(line.split()[-1] for line in listed), ["一中.txt", "二中"])
                self.assertEqual(sorted(name for name, facts in ftp.mlsd()), ["一中.txt", "二中"])
                mlst = ftp.sendcmd("MLST 一中.txt").splitlines()
                self.assertEqual(mlst[0], '250-Listing "%s/一中.txt":' % MEET)
                self.assertTrue(mlst[1].endswith(" %s/一中.txt" % MEET), mlst)
                stat = ftp.sendcmd("STAT 二中/..").splitlines()
                self.assertEqual(stat[0], '213-Status of "%s":' % MEET)
                self.assertEqual(sorted(line.split()[-1] for line in stat[1:-1]), ["一中.txt", "二中"])

    def test_only_a_server_of_utf8_names_tells_its_clients_it_speaks_utf8(self):
        for option, encoding in ENCODINGS:
            with self.subTest(encoding=encoding):
                _, port = self.start(option)
                features = [line.strip() for line in self.client(port, encoding).sendcmd("FEAT").splitlines()]
                self.assertIn("TVFS", features)
                self.assertEqual("UTF8" in features, encoding == "utf-8")


if __name__ == "__main__":
    unittest.main()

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
import urllib.error
import urllib.parse
import urllib.request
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
    def start(self, option, web=False):
        """A server over a meet's folder of its own, started as the results desk's tests start it; with web,
        its web service too, whose port self.web_port holds."""
        root = Path(tempfile.mkdtemp(prefix="kestrune-entry-names-"))
        self.addCleanup(shutil.rmtree, root)
        subprocess.run(["/usr/bin/python3", str(SERVER), str(root), "--make-meet", SCHOOL], check=True,
                       capture_output=True, timeout=HANG_SECONDS)
        command = ["/usr/bin/python3", str(SERVER), str(root), "--user", "kestrune", "--password", "secret",
                   "--host", "127.0.0.1", "--ftp-port", "0", "--http-port", "0" if web else "-1", "--print-ports",
                   "--watch-stdin"]
        if option:
            command += ["--encoding", option]
        server = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.wait, HANG_SECONDS)
        self.addCleanup(server.stdin.close)
        self.addCleanup(server.stdout.close)
        ports = server.stdout.readline().split()
        port, self.web_port = int(ports[0]), int(ports[1])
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

    def test_a_name_the_server_cannot_read_in_its_encoding_is_refused_and_stores_nothing(self):
        # A desk whose names are GBK talking to a UTF-8 server, and bytes that are no GBK (0xFF) to a GBK
        # server: every form must keep its own file, so none is stored under a name of replacement characters.
        # The client sends bytes as they are (latin-1 maps each character to its byte).
        def raw(text, encoding):
            return text.encode(encoding).decode("latin-1")

        cases = [("utf8", "utf-8", [raw("五年级二班.txt", "gbk"), raw("五年级三班.txt", "gbk")]),
                 (None, "gbk", ["\xff\xff.txt", "\xff\xfe.txt"])]
        for option, encoding, names in cases:
            with self.subTest(server=option or "gbk"):
                folder, port = self.start(option)
                ftp = self.client(port, "latin-1")
                ftp.cwd(raw(MEET, encoding))
                for name in names:
                    with self.assertRaises(ftplib.error_perm) as refused:
                        ftp.storbinary("STOR " + name, io.BytesIO(b"a unit's entries"))
                    self.assertTrue(str(refused.exception).startswith("501 "), refused.exception)
                    self.assertIn(option or "gbk", str(refused.exception))
                self.assertEqual(list(folder.iterdir()), [])
                # The connection still serves a name it can read.
                ftp.storbinary("STOR " + raw("一中.txt", encoding), io.BytesIO(b"entries"))
                self.assertEqual([p.name for p in folder.iterdir()], ["一中.txt"])

    def test_a_web_path_the_server_cannot_read_in_its_encoding_is_refused_naming_it(self):
        folder, _ = self.start("utf8", web=True)
        (folder / "\ufffd.txt").write_bytes(b"another unit's form")
        path = "/Games/%s/%%CE%%E5.txt" % urllib.parse.quote(SCHOOL)  # 五 in GBK
        with self.assertRaises(urllib.error.HTTPError) as refused:
            urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.web_port, path), timeout=HANG_SECONDS)
        self.assertEqual(refused.exception.code, 400)
        self.assertIn(b"utf8", refused.exception.read())


if __name__ == "__main__":
    unittest.main()

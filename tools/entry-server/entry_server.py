#!/usr/bin/python3
"""The entry server of the network entries: one FTP service and one web service over one folder.

    entry_server.py ROOT --user USER --password PASSWORD [options]
    entry_server.py ROOT --make-meet SCHOOL

ROOT is the server's whole tree. The FTP account sees ROOT as "/", so a meet's folder is
"/httpdocs/Games/<school>"; the web service serves ROOT/httpdocs, so the same folder is "/Games/<school>/".
The results desk uploads the meet's options file into that folder, the units' entry program leaves one
"<unit>.txt" per unit there, and the results desk reads both back over the web service.

The meet's folder must exist before the first upload (the results desk never makes one): --make-meet makes
it and ends.

Once its services listen, the server says so on its standard error, one line each: the address and port,
and the folder of the meets it serves. Its errors go there too.

Options:
  --host ADDRESS          where both services listen (default 0.0.0.0: every address)
  --ftp-port N            FTP port (default 21; 0 lets the system choose)
  --http-port N           web port (default 80; 0 lets the system choose; -1: no web service)
  --passive-ports A-B     ports of passive FTP transfers (default: any free port)
  --encoding NAME         how names are encoded in FTP commands, replies and listings and in web paths
                          (default gbk; or utf8)
  --reader                also the account "reader" (same password) that may look but not write
  --print-ports           print "<ftp port> <web port>" once both listen
  --watch-stdin           end when standard input closes (the program that started the server ended)
"""
import argparse
import codecs
import http.server
import logging
import os
import socketserver
import sys
import threading
import urllib.parse

# Debian's python3-pyftpdlib belongs to the system's Python, /usr/bin/python3, which the first line names; an
# interpreter without it (a pyenv or venv python3 started by hand) is told what to install.
try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    sys.exit("entry_server: 缺少软件包 pyftpdlib。 The Python running this server, %s, has no pyftpdlib.\n"
             "Install Debian's package (it belongs to /usr/bin/python3):\n"
             "  apt-get install python3-pyftpdlib\n"
             "and start the server by its own name, %s ROOT ..., which runs /usr/bin/python3."
             % (sys.executable, sys.argv[0]))


def parse():
    p = argparse.ArgumentParser(description="The entry server: FTP and web over one folder.")
    p.add_argument("root")
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--host", default="0.0.0.0")
    p.add_argument("--ftp-port", type=int, default=21)
    p.add_argument("--http-port", type=int, default=80)
    p.add_argument("--passive-ports")
    p.add_argument("--encoding", default="gbk")
    p.add_argument("--reader", action="store_true")
    p.add_argument("--print-ports", action="store_true")
    p.add_argument("--watch-stdin", action="store_true")
    p.add_argument("--make-meet", metavar="SCHOOL")
    return p.parse_args()


def say(line):
    """One line of what the server does, for whoever watches it, at once even through a pipe."""
    print("entry_server: " + line, file=sys.stderr, flush=True)


def meet_folder(root, school):
    # The school name is one folder: a name that climbs or splits the path is refused.
    if not school or school in (".", "..") or any(c in school for c in '/\\:*?"<>|') or any(
            ord(c) < 32 for c in school):
        sys.exit("entry_server: the school name cannot name a folder: %r" % school)
    return os.path.join(root, "httpdocs", "Games", school)


def ftp_server(args):
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.reader:
        authorizer.add_user("reader", args.password, args.root, perm="elr")
    encoding = args.encoding
    in_utf8 = codecs.lookup(encoding).name == "utf-8"

    # pyftpdlib writes its replies and listings in UTF-8 whatever its clients speak. The server answers in
    # the encoding it reads, so that a client gets back the names it sent (the school's folder, the units'
    # files) as it sent them.
    def recoded(data):
        return data if in_utf8 else data.decode("utf8").encode(encoding, FTPHandler.unicode_errors)

    class Names(AbstractedFS):
        # The lines of LIST, MLSD and STAT, and the facts of MLST (of whose line MLST keeps the facts alone).
        def format_list(self, *args, **kwargs):
            return (recoded(line) for line in super().format_list(*args, **kwargs))

        def format_mlsx(self, *args, **kwargs):
            return (recoded(line) for line in super().format_mlsx(*args, **kwargs))

    class Handler(FTPHandler):
        abstracted_fs = Names

        # Names in commands arrive in the clients' encoding (GBK for the results desk). A command this server
        # cannot read in it is refused, naming the encoding: read with replacement characters, the names of
        # two units' forms would become one file, the later form overwriting the earlier.
        def found_terminator(self):
            try:
                b"".join(self._in_buffer).decode(encoding)
            except UnicodeDecodeError:
                self._in_buffer = []
                self._in_buffer_len = 0
                self.respond("501 Cannot read the command as %s, the names' encoding of this server "
                             "(--encoding); nothing was done." % encoding)
                return
            super().found_terminator()

        def decode(self, data):
            return data.decode(encoding)

        # Every reply, the paths of PWD, CWD, MKD and STOU and MLST's among them.
        def push(self, data):
            super(FTPHandler, self).push(data.encode(encoding, self.unicode_errors))

        # NLST's names, which the library encodes itself.
        def push_dtp_data(self, data, isproducer=False, file=None, cmd=None):
            if cmd == "NLST":
                data = recoded(data)
            super().push_dtp_data(data, isproducer, file, cmd)

        # A client told of UTF8 sends its names in UTF-8, which a server of another encoding misreads.
        def ftp_FEAT(self, line):
            if in_utf8:
                return super().ftp_FEAT(line)
            push = self.push
            self.push = lambda data: push(data.replace(" UTF8\r\n", ""))
            try:
                super().ftp_FEAT(line)
            finally:
                del self.push

    Handler.authorizer = authorizer
    Handler.banner = "entry server ready"
    Handler.auth_failed_timeout = 0.1
    if args.passive_ports:
        first, last = (int(n) for n in args.passive_ports.split("-"))
        Handler.passive_ports = range(first, last + 1)
    return FTPServer((args.host, args.ftp_port), Handler)


def web_server(args):
    web_root = os.path.realpath(os.path.join(args.root, "httpdocs"))
    encoding = args.encoding

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            # A path not readable in the server's encoding would name another file once its bytes were
            # replaced: it is refused, naming the encoding.
            try:
                path = urllib.parse.unquote(self.path.split("?", 1)[0], encoding=encoding, errors="strict")
            except UnicodeDecodeError:
                return self.reply(400, "text/html", b"<html><body>400 The path is not %s text, the names' "
                                  b"encoding of this server.</body></html>" % encoding.encode("ascii"))
            target = os.path.realpath(os.path.join(web_root, path.lstrip("/")))
            # Only files below the web root are served.
            if (target == web_root or target.startswith(web_root + os.sep)) and os.path.isfile(target):
                with open(target, "rb") as f:
                    return self.reply(200, "text/plain", f.read())
            self.reply(404, "text/html", b"<html><body>404 Not Found</body></html>")

        def reply(self, status, content_type, body):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    return Server((args.host, args.http_port), Handler)


def main():
    args = parse()
    if args.make_meet is not None:
        folder = meet_folder(args.root, args.make_meet)
        os.makedirs(folder, exist_ok=True)
        print(folder)
        return
    if not args.user or args.password is None:
        sys.exit("entry_server: --user and --password are needed")
    logging.basicConfig(level=logging.CRITICAL)
    ftp = ftp_server(args)
    web = None
    if args.http_port >= 0:
        os.makedirs(os.path.join(args.root, "httpdocs", "Games"), exist_ok=True)
        web = web_server(args)
    if web:
        threading.Thread(target=web.serve_forever, daemon=True).start()
    if args.print_ports:
        print(ftp.socket.getsockname()[1], web.server_address[1] if web else -1, flush=True)
    # Whoever started the server sees at once that it listens, where, and which folder it serves; on the
    # standard error, as its errors, so that the standard output stays what a program reads of it.
    meets = os.path.realpath(os.path.join(args.root, "httpdocs", "Games"))
    address, port = ftp.socket.getsockname()[:2]
    say("FTP listening on %s port %d, serving the meets' folders in %s as /httpdocs/Games/<school>"
        % (address, port, meets))
    if web:
        address, port = web.server_address[:2]
        say("web listening on %s port %d, serving the meets' folders in %s as /Games/<school>/"
            % (address, port, meets))
    if args.watch_stdin:
        def watch():
            sys.stdin.read()
            os._exit(0)

        threading.Thread(target=watch, daemon=True).start()
    ftp.serve_forever()


if __name__ == "__main__":
    main()

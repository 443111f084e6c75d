"""An FTP server on 127.0.0.1 for the network tests.

usage: ftp_server.py <root> <user> <password> <name encoding>

Besides <user>, the account "reader" (same password) may look but not write.
Prints the port it listens on, then serves until its standard input closes (the test that started it
has ended, whichever way).
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, encoding = sys.argv[1:5]

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
authorizer.add_user("reader", password, root, perm="elr")


class Handler(FTPHandler):
    # Names in commands arrive in the client's encoding (GBK for our peers).
    def decode(self, data):
        return data.decode(encoding, self.unicode_errors)


Handler.authorizer = authorizer
Handler.banner = "loopback ftp ready"
Handler.auth_failed_timeout = 0.1
logging.basicConfig(level=logging.CRITICAL)

server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)


def watch_parent():
    sys.stdin.read()
    os._exit(0)


threading.Thread(target=watch_parent, daemon=True).start()
server.serve_forever()

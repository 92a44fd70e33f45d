"""A fake FTP server on 127.0.0.1 for the tests (pyftpdlib).

    /usr/bin/python3 fake_ftp.py HOME LOG USER PASSWORD

Listens on a free port and prints "port N" once it accepts connections. One
account, USER with PASSWORD, whose starting directory is HOME. Every command
is appended to LOG as one line ("PASS" with its word hidden).
"""

import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

HOME, LOG, USER, PASSWORD = sys.argv[1:5]
logging.disable(logging.CRITICAL)


class Handler(FTPHandler):
    auth_failed_timeout = 0  # refuse a wrong password at once

    def pre_process_command(self, line, cmd, arg):
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(("PASS ***" if cmd == "PASS" else line) + "\n")
        return super().pre_process_command(line, cmd, arg)


authorizer = DummyAuthorizer()
authorizer.add_user(USER, PASSWORD, HOME, perm="elradfmw")
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(f"port {server.address[1]}", flush=True)
server.serve_forever()

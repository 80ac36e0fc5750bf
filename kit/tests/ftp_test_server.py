#!/usr/bin/env python3
"""A local FTP server for the publishing tests (Debian's python3-pyftpdlib):
ftp_test_server.py root port-file stop-file. Serves root on 127.0.0.1 on a
free port to the user "author" (password "secret"), writes the port into
port-file, and ends when stop-file appears (or after 15 minutes). Storing a
file whose name holds "drop" closes the connection instead, as a lost line
would. Without pyftpdlib the port file says so and the script fails."""
import logging
import os
import sys
import threading
import time

root, port_file, stop_file = sys.argv[1:4]


def say(text):
    with open(port_file + ".tmp", "w") as out:
        out.write(text)
    os.replace(port_file + ".tmp", port_file)


try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    say("python3-pyftpdlib is not installed")
    sys.exit(1)


class Handler(FTPHandler):
    def ftp_STOR(self, file, mode="w"):
        if "drop" in os.path.basename(file):
            self.close()
            return
        return super().ftp_STOR(file, mode)


authorizer = DummyAuthorizer()
authorizer.add_user("author", "secret", root, perm="elradfmwMT")
Handler.authorizer = authorizer
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
say(str(server.socket.getsockname()[1]))
deadline = time.time() + 900
while not os.path.exists(stop_file) and os.path.isdir(root) and time.time() < deadline:
    time.sleep(0.2)
os._exit(0)

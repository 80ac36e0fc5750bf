#!/usr/bin/env python3
"""A local FTP server for the publishing tests (Debian's python3-pyftpdlib):
ftp_test_server.py root port-file stop-file. Serves root on 127.0.0.1 on a
free port to the user "author" (password "secret"), writes the port into
port-file, and ends when stop-file appears (or after 15 minutes). Storing a
file whose name holds "drop" closes the connection instead, as a lost line
would. Narrower accounts with the same password serve the same root:
"norename" may not rename, "noupload" may not store, "nolist" may list no
folder, and "nooverwrite" may rename only onto a name that is free, as some
servers do. A fourth argument makes a hostile server: "endless-listing" lists every folder without end,
"huge-listing" lists every folder in 300 MB, "stalled-listing" sends the
first lines of a listing and then nothing at all (neither the rest nor any
other answer) until it is stopped, "endless-greeting" greets every client
with lines without end, "broken-passive" names an address no one answers
on (TEST-NET-3) in its passive-mode replies, and "silent" takes
connections and says nothing. The dribbling servers send a few bytes every
half second without end, never silent for long and far from any size
bound: "dribbling-greeting" in its greeting, "dribbling-listing" in every
listing, "dribbling-fetch" in every file fetched, "dribbling-store" in its
reply to every STOR and "dribbling-rename" in its reply to every RNFR.
"slow-store" reads every upload a kilobyte every fiftieth of a second (some
50 KB a second), never silent, so that a large file takes minutes.
"steady-store" reads every upload 16 KB every twentieth of a second (some
320 KB a second), slower than the line brings it, so that the end of a
large file waits in buffers while the library has sent it all.
"cut-rename" closes the connection when asked to rename a file whose name
holds "cut", as a line lost between an upload and its rename would.
The next three refuse, as "nooverwrite" does, to rename onto a name that
is taken, and then: "stuck-aside" renames a file whose name holds "stuck"
only to a name ending in ".previous", so that a page it moved aside cannot
go back; "cut-aside" closes the connection when asked to rename the copy of
a page holding "cut" once the page stands under its ".previous" name, as a
line lost between the two renames would; "keeps-previous" deletes no file
whose name ends in ".previous".
"fixed-folders" renames files but no folder, as some servers do.
"keeps-aside" refuses, as "nooverwrite" does, to rename onto a name that
is taken, and renames no file whose name ends in ".previous", so that a
page moved aside cannot go back though a new one takes its name.
"cut-rename:name" and "cut-aside:name" cut the line over the file of that
name only (a page or one of the publisher's lists), and "keeps-previous:name"
keeps only the file of that name. "keeps-files" neither
stores nor renames onto a name that is taken, as servers that never write
over a file do; "keeps-listing" will not delete "_directory.txt". Modes
joined by "+" apply together. A client that connects finds the server in
the modes that port-file + ".mode" names once that file stands (empty:
none), else in those of the fourth argument: a test switches the server
it has started by writing that file, except to and from the modes that
change how it greets and "crowded", which hold from the start only.
"crowded" serves as usual after it has put 4,500 pages of another
application's into root/site, each named in 176 letters, so that the folder
lists in some 233 bytes an entry, a megabyte in all. Without pyftpdlib the
port file says so and the script fails."""
import logging
import os
import sys
import threading
import time

root, port_file, stop_file = sys.argv[1:4]
# Modes may be joined by "+"; "mode:name" points a mode at the one file of
# that name instead of those whose name holds "cut".
def parse_modes(text):
    return dict(word.partition(":")[::2] for word in text.split("+")) if text else {}


modes = parse_modes(sys.argv[4] if len(sys.argv) > 4 else "")
# The modes of the connections to come: a test that writes them here
# switches the server without starting another (those that change how it
# greets, "endless-greeting", "dribbling-greeting" and "silent", and
# "crowded", hold from the start only).
mode_file = port_file + ".mode"


def say(text):
    with open(port_file + ".tmp", "w") as out:
        out.write(text)
    os.replace(port_file + ".tmp", port_file)


def wait_for_stop():
    deadline = time.time() + 900
    while not os.path.exists(stop_file) and os.path.isdir(root) and time.time() < deadline:
        time.sleep(0.2)
    os._exit(0)


DRIBBLE_SECONDS = 0.5

if modes.keys() & {"endless-greeting", "dribbling-greeting", "silent"}:
    import socket

    def greet(client):
        try:
            while "endless-greeting" in modes:
                client.sendall(b"220-Welcome, and welcome again, to this server\r\n" * 64)
            while "dribbling-greeting" in modes:
                client.sendall(b"220-Welcome\r\n")
                time.sleep(DRIBBLE_SECONDS)
            while client.recv(4096):
                pass
        except OSError:
            pass
        client.close()

    def serve(listener):
        while True:
            client, _ = listener.accept()
            threading.Thread(target=greet, args=(client,), daemon=True).start()

    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    threading.Thread(target=serve, args=(listener,), daemon=True).start()
    say(str(listener.getsockname()[1]))
    wait_for_stop()

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    say("python3-pyftpdlib is not installed")
    sys.exit(1)


LINE = b"-rw-r--r--   1 author   author         12 Jan 01 00:00 page%07d.htm\r\n"


def endless_lines():
    number = 0
    while True:
        number += 1
        yield LINE % number


def huge_lines():
    for number in range(300 * 1024 * 1024 // len(LINE % 0)):
        yield LINE % number


def stalled_lines():
    for number in range(100):
        yield LINE % number
    # The whole server falls silent, as a hung one does.
    while not os.path.exists(stop_file):
        time.sleep(0.2)


def listing_of(lines):
    def answer(self, path):
        from pyftpdlib.handlers import BufferedIteratorProducer
        self.push_dtp_data(BufferedIteratorProducer(lines()), isproducer=True, cmd="LIST")
        return path
    return answer


class Dribble:
    """Data without end, a line in pieces every DRIBBLE_SECONDS; the wait
    holds the whole server, which has nothing else to do meanwhile."""

    def more(self):
        time.sleep(DRIBBLE_SECONDS)
        return b"-rw-r--r-- "


def dribbled_data(command):
    def answer(self, path, *rest):
        self.push_dtp_data(Dribble(), isproducer=True, cmd=command)
        return path
    return answer


def dribbled_reply(code):
    def answer(self, path, *rest):
        def more():
            self.push("%s-Still at work\r\n" % code)
            self.call_later(DRIBBLE_SECONDS, more)  # no more once the client is gone
        more()
    return answer


class SlowReading(DTPHandler):
    ac_in_buffer_size = 1024
    pause = 0.02

    def handle_read(self):
        time.sleep(self.pause)  # holds the whole server, which is idle meanwhile
        return super().handle_read()

    handle_read_event = handle_read  # the loop calls this name


class SteadyReading(SlowReading):
    ac_in_buffer_size = 16384
    pause = 0.05


def is_cut(path, mode):
    """Whether the mode cuts the line over the file: the one it names, or
    else any whose name holds "cut"."""
    name = os.path.basename(path)
    return name == modes[mode] if modes[mode] else "cut" in name


def cut_rename(self, path):
    if is_cut(path, "cut-rename"):
        self.close()
        return
    return FTPHandler.ftp_RNFR(self, path)


def may_not_overwrite(self, path):
    if os.path.exists(path):
        self._rnfr = None
        self.respond("550 Will not rename onto an existing file.")
        return True
    return False


def stuck_aside(self, path):
    if may_not_overwrite(self, path):
        return
    if "stuck" in os.path.basename(path) and not path.endswith(".previous"):
        self._rnfr = None
        self.respond("550 Will not rename.")
        return
    return FTPHandler.ftp_RNTO(self, path)


def cut_aside_from(self, path):
    page = path[: -len(".partial")] if path.endswith(".partial") else ""
    if page and is_cut(page, "cut-aside") and not os.path.exists(page) and os.path.exists(page + ".previous"):
        self.close()
        return
    return FTPHandler.ftp_RNFR(self, path)


def cut_aside_to(self, path):
    if may_not_overwrite(self, path):
        return
    return FTPHandler.ftp_RNTO(self, path)


def keeps_previous(self, path):
    kept = modes["keeps-previous"]
    if os.path.basename(path) == kept if kept else path.endswith(".previous"):
        self.respond("550 Will not delete.")
        return
    return FTPHandler.ftp_DELE(self, path)


if "crowded" in modes:
    os.makedirs(os.path.join(root, "site"), exist_ok=True)
    for number in range(4500):
        name = ("another application's page %d " % (10000 + number)).ljust(172, "x") + ".htm"
        with open(os.path.join(root, "site", name), "w") as page:
            page.write("theirs")


def keeps_listing(self, path):
    if os.path.basename(path) == "_directory.txt":
        self.respond("550 Will not delete.")
        return
    return FTPHandler.ftp_DELE(self, path)


def fixed_folders(self, path):
    if os.path.isdir(path):
        self.respond("550 Will not rename a folder.")
        return
    return FTPHandler.ftp_RNFR(self, path)


def keeps_aside(self, path):
    if path.endswith(".previous"):
        self.respond("550 Will not rename.")
        return
    return FTPHandler.ftp_RNFR(self, path)


listings = {"endless-listing": endless_lines, "huge-listing": huge_lines, "stalled-listing": stalled_lines}


def first_of(choices, default):
    """The answer of the first mode of choices (mode, answer) in force."""
    for mode, answer in choices:
        if mode in modes:
            return answer
    return default


def stored(self, file, mode="w"):
    if "drop" in os.path.basename(file):
        self.close()
        return
    if "keeps-files" in modes and os.path.exists(file):
        self.respond("550 Will not store over an existing file.")
        return
    return FTPHandler.ftp_STOR(self, file, mode)


def renamed_to(self, path):
    if (self.username == "nooverwrite" or "keeps-files" in modes) and os.path.exists(path):
        self.respond("550 Will not rename onto an existing file.")
        return
    return FTPHandler.ftp_RNTO(self, path)


def listed(self, path):
    if "dribbling-listing" in modes:
        return dribbled_data("LIST")(self, path)
    for listing in modes.keys() & listings.keys():
        return listing_of(listings[listing])(self, path)
    return None


class Handler(FTPHandler):
    """Each command answers as the modes in force when the client came say;
    where several modes answer one command, the first named here wins."""

    def on_connect(self):
        global modes
        if os.path.exists(mode_file):
            with open(mode_file) as text:
                modes = parse_modes(text.read().strip())
        if "broken-passive" in modes:
            self.masquerade_address = "203.0.113.1"
        self.dtp_handler = first_of([("steady-store", SteadyReading), ("slow-store", SlowReading)], DTPHandler)
        return super().on_connect()

    def ftp_STOR(self, file, mode="w"):
        return first_of([("dribbling-store", dribbled_reply(150))], stored)(self, file, mode)

    def ftp_RNFR(self, path):
        return first_of([("fixed-folders", fixed_folders), ("keeps-aside", keeps_aside), ("cut-aside", cut_aside_from),
                         ("cut-rename", cut_rename), ("dribbling-rename", dribbled_reply(350))],
                        FTPHandler.ftp_RNFR)(self, path)

    def ftp_RNTO(self, path):
        return first_of([("keeps-previous", cut_aside_to), ("keeps-aside", cut_aside_to), ("cut-aside", cut_aside_to),
                         ("stuck-aside", stuck_aside)], renamed_to)(self, path)

    def ftp_DELE(self, path):
        return first_of([("keeps-listing", keeps_listing), ("keeps-previous", keeps_previous)],
                        FTPHandler.ftp_DELE)(self, path)

    def ftp_RETR(self, file, *rest):
        return first_of([("dribbling-fetch", dribbled_data("RETR"))], FTPHandler.ftp_RETR)(self, file, *rest)

    def ftp_LIST(self, path):
        return listed(self, path) if listed_mode() else FTPHandler.ftp_LIST(self, path)

    def ftp_NLST(self, path):
        return listed(self, path) if listed_mode() else FTPHandler.ftp_NLST(self, path)

    def ftp_MLSD(self, path):
        return listed(self, path) if listed_mode() else FTPHandler.ftp_MLSD(self, path)


def listed_mode():
    return "dribbling-listing" in modes or bool(modes.keys() & listings.keys())


authorizer = DummyAuthorizer()
authorizer.add_user("author", "secret", root, perm="elradfmwMT")
authorizer.add_user("norename", "secret", root, perm="elradmwMT")
authorizer.add_user("noupload", "secret", root, perm="elradfmMT")
authorizer.add_user("nooverwrite", "secret", root, perm="elradfmwMT")
authorizer.add_user("nolist", "secret", root, perm="eradfmwMT")
Handler.authorizer = authorizer
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
say(str(server.socket.getsockname()[1]))
wait_for_stop()

#!/usr/bin/python3
"""A local FTP server for the tests and benchmarks of the FTP client.

  ftp_server.py --host 127.0.0.1 --port 0 --user NAME:PASSWORD:FOLDER:PERMS ... [--no-mlsd] [--tls CERT]
                [--cut-data BYTES] [--rename-keeps-existing]

Listens on the address (port 0: the system chooses one), prints "PORT <n>" on
its own line once it accepts connections, and serves until it is killed.
PERMS are pyftpdlib's letters ("elradfmw" all, "elr" read-only). --no-mlsd
leaves MLSD and MLST out, so that clients fall back to LIST; --tls offers
explicit FTPS with the given certificate (key in the same file); --cut-data
closes the data connection of every upload once it has received that many
bytes (or more), answering 426 and keeping what arrived, as a connection lost
mid-transfer does. --rename-keeps-existing refuses a rename onto a name that
exists, as some servers do.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--user", action="append", default=[])
    p.add_argument("--no-mlsd", action="store_true")
    p.add_argument("--tls")
    p.add_argument("--cut-data", type=int, default=0)
    p.add_argument("--rename-keeps-existing", action="store_true")
    a = p.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    for u in a.user:
        name, password, folder, perms = u.split(":", 3)
        authorizer.add_user(name, password, folder, perm=perms)

    if a.tls:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
    else:
        base = FTPHandler

    class Handler(base):
        pass

    Handler.authorizer = authorizer
    Handler.banner = "servidor de prueba"
    Handler.auth_failed_timeout = 0
    if a.tls:
        Handler.certfile = a.tls
    if a.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in base.proto_cmds.items() if k not in ("MLSD", "MLST")}

    if a.cut_data > 0:
        limit = a.cut_data

        class CutDTP(DTPHandler):
            def handle_read(self):
                DTPHandler.handle_read(self)
                if self.receive and not self._closed and self.tot_bytes_received >= limit:
                    self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
                    self.close()

            handle_read_event = handle_read

        Handler.dtp_handler = CutDTP

    if a.rename_keeps_existing:
        def ftp_RNTO(self, path):
            if self._rnfr and self.fs.lexists(path):
                self._rnfr = None
                self.respond("550 Cannot create a file when that file already exists.")
                return None
            return base.ftp_RNTO(self, path)

        Handler.ftp_RNTO = ftp_RNTO

    server = FTPServer((a.host, a.port), Handler)
    server.max_cons = 64
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())

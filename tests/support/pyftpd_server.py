#!/usr/bin/python3
"""A pyftpdlib FTP server for the tests, on 127.0.0.1 only.

Users: the password user (--user/--password) and "anonymous", both with full rights in --root.
Options: --passive-ports A-B, --timeout (idle seconds, then "421"), --max-cons (1: a second
connection gets a "421" greeting), --read-limit/--write-limit (bytes per second, throttled
transfers), --permit-foreign (data connections to other addresses, for site-to-site).
A folder "readonly" that exists in the root at start is read-only for both users.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--user", default="tester")
    p.add_argument("--password", default="secret")
    p.add_argument("--passive-ports", default="")
    p.add_argument("--timeout", type=int, default=300)
    p.add_argument("--max-cons", type=int, default=0)
    p.add_argument("--read-limit", type=int, default=0)
    p.add_argument("--write-limit", type=int, default=0)
    p.add_argument("--permit-foreign", action="store_true")
    a = p.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    authorizer.add_anonymous(a.root, perm="elradfmwMT")
    readonly = os.path.join(a.root, "readonly")
    if os.path.isdir(readonly):
        for user in (a.user, "anonymous"):
            authorizer.override_perm(user, readonly, perm="elr", recursive=True)

    handler = FTPHandler
    if a.read_limit or a.write_limit:
        class Throttled(ThrottledDTPHandler):
            read_limit = a.read_limit
            write_limit = a.write_limit
        handler.dtp_handler = Throttled
    handler.authorizer = authorizer
    handler.timeout = a.timeout
    handler.permit_foreign_addresses = a.permit_foreign
    if a.passive_ports:
        lo, hi = a.passive_ports.split("-")
        handler.passive_ports = range(int(lo), int(hi) + 1)
    handler.banner = "pyftpdlib ready."

    server = FTPServer(("127.0.0.1", a.port), handler)
    if a.max_cons:
        # pyftpdlib counts its listening socket and the newcomer in this limit.
        server.max_cons = a.max_cons + 1
    print("READY", flush=True)
    # A short poll time-out lets the idle timer ("421") fire while nothing happens.
    server.serve_forever(timeout=0.2, handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())

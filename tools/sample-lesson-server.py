#!/usr/bin/python3
"""The sample course's lesson server on the loopback interface.

HTTP serves the catalogue pages and the lesson catalogue from one folder (course/server/):
  /Tuvora/Catalog.asp      the catalogue page, catalog.html (text/html)
  /Tuvora/downloading.asp  a download status report: answered 200, its query written to the
                           report log (standard error without one)
  /<name> or /Tuvora/<name> a file of the folder by its plain name (CompleteLessons.ini ...)
Queries are ignored when a file is chosen. The pages name the FTP server as 127.0.0.1:8621; a
server on another FTP port writes its own address there.
FTP serves the lesson installers and their signed statements from another folder
(Tuvora/<lesson>/...), anonymously and read only.

Once both listen it prints "ready http <port> ftp <port>" on standard output (port 0 asks for
a free one). SIGTERM or SIGINT stops it.
"""
import argparse
import http.server
import logging
import os
import signal
import sys
import threading
import urllib.parse

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

PAGE_FTP_ADDRESS = "127.0.0.1:8621"
CONTENT_TYPES = {".html": "text/html; charset=windows-1252", ".ini": "text/plain", ".css": "text/css",
                 ".gif": "image/gif", ".png": "image/png"}
PAGES = {"catalog.asp": "catalog.html"}
REPORT = "downloading.asp"


def plain_name(name):
    return name not in ("", ".", "..") and "/" not in name and "\\" not in name and "\0" not in name


class LessonPages(http.server.BaseHTTPRequestHandler):
    server_version = "OrvalisSampleLessons/1"
    pages_folder = "."
    ftp_address = PAGE_FTP_ADDRESS
    report_log = None
    report_lock = threading.Lock()
    verbose = False

    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        parts = [p for p in urllib.parse.unquote(address.path).split("/") if p]
        if len(parts) == 2 and parts[0].lower() == "tuvora":
            parts = parts[1:]
        if len(parts) != 1 or not plain_name(parts[0]):
            return self.answer(404, b"no such page\n", "text/plain")
        name = parts[0]
        if name.lower() == REPORT:
            self.write_report(address.query)
            return self.answer(200, b"OK\n", "text/plain")
        name = PAGES.get(name.lower(), name)
        path = os.path.join(self.pages_folder, name)
        if not os.path.isfile(path):
            return self.answer(404, b"no such page\n", "text/plain")
        with open(path, "rb") as f:
            body = f.read()
        extension = os.path.splitext(name)[1].lower()
        if extension == ".html" and self.ftp_address != PAGE_FTP_ADDRESS:
            body = body.replace(PAGE_FTP_ADDRESS.encode(), self.ftp_address.encode())
        return self.answer(200, body, CONTENT_TYPES.get(extension, "application/octet-stream"))

    def answer(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def write_report(self, query):
        line = query + "\n"
        with self.report_lock:
            if self.report_log:
                with open(self.report_log, "a", encoding="utf-8") as log:
                    log.write(line)
            else:
                sys.stderr.write("report: " + line)

    def log_message(self, format, *args):
        if self.verbose:
            sys.stderr.write("http: " + (format % args) + "\n")


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="The sample course's lesson server.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--http-port", type=int, default=8642)
    parser.add_argument("--ftp-port", type=int, default=8621)
    parser.add_argument("--pages", default=os.path.join(top, "course", "server"),
                        help="the catalogue pages and CompleteLessons.ini")
    parser.add_argument("--files", required=True, help="the FTP folder with Tuvora/<lesson>/ below it")
    parser.add_argument("--report-log", help="a file the status reports are appended to")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    for folder in (args.pages, args.files):
        if not os.path.isdir(folder):
            parser.error(folder + " is no folder")

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(os.path.abspath(args.files), perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Orvalis sample lessons"
    handler.timeout = 60
    config_logging(level=logging.INFO if args.verbose else logging.WARNING)
    try:
        ftp = FTPServer((args.host, args.ftp_port), handler)
        LessonPages.pages_folder = os.path.abspath(args.pages)
        LessonPages.report_log = args.report_log
        LessonPages.verbose = args.verbose
        LessonPages.ftp_address = "%s:%d" % (args.host, ftp.address[1])
        web = http.server.ThreadingHTTPServer((args.host, args.http_port), LessonPages)
    except OSError as error:
        sys.stderr.write("sample-lesson-server: %s\n" % error)
        return 1
    web.daemon_threads = True
    threading.Thread(target=web.serve_forever, daemon=True).start()

    def stop(signum, frame):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print("ready http %d ftp %d" % (web.server_address[1], ftp.address[1]), flush=True)
    try:
        ftp.serve_forever(handle_exit=False)
    except SystemExit:
        pass
    finally:
        ftp.close_all()
        web.shutdown()
        web.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

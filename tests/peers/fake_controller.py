"""A fake network brewing controller (and plain web server) on 127.0.0.1 for the tests.

    /usr/bin/python3 fake_controller.py LOG MODE

Listens on a free port and prints "port N" once it accepts connections. Every
request is appended to LOG as one line: the method, the path with its query,
and for a POST the body. MODE says how it answers:

    ok      200 with a short page and a header holding a byte outside ASCII
    error   500
    silent  reads the request and never answers
    big     200 with a body of 10 MB
"""

import http.server
import sys
import time

LOG, MODE = sys.argv[1], sys.argv[2]
BIG = 10 * 1024 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        line = f"{self.command} {self.path}"
        if body:
            line += " " + body.decode("utf-8", "replace")
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(line + "\n")

    def answer(self):
        if MODE == "silent":
            time.sleep(3600)
        elif MODE == "error":
            self.send_response(500)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif MODE == "big":
            self.send_response(200)
            self.send_header("Content-Length", str(BIG))
            self.end_headers()
            chunk = b"x" * 65536
            try:
                for _ in range(BIG // len(chunk)):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            page = b"<html>Kettlenet</html>"
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(page)))
            # send_header() would refuse a byte outside Latin-1.
            self._headers_buffer.append(b"X-Brewer: caf\xc3\xa9\r\n")
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(page)

    def do_GET(self):
        self.record()
        self.answer()

    def do_HEAD(self):
        self.record()
        self.answer()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.record(self.rfile.read(length))
        self.answer()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(f"port {server.server_address[1]}", flush=True)
server.serve_forever()

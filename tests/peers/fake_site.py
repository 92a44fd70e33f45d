"""A fake project web site on 127.0.0.1 for the tests.

    /usr/bin/python3 fake_site.py LOG ROUTES

Listens on a free port and prints "port N" once it accepts connections.
ROUTES is a JSON file: the path with its query → how to answer it:

    {"status": 200, "body": "text", "headers": {"Name": "value"},
     "cookie": "name=value", "need_cookie": "name=value", "delay": seconds}

"cookie" is set with the answer; with "need_cookie" the body is only sent to
a request carrying that cookie (others get "нет сессии"). A path without a
route answers 404. Every request is appended to LOG as one JSON line:
{"method", "path", "headers", "body"}.
"""

import http.server
import json
import sys
import time

LOG, ROUTES = sys.argv[1], sys.argv[2]
with open(ROUTES, encoding="utf-8") as f:
    routes = json.load(f)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": {k: v for k, v in self.headers.items()},
                                  "body": body.decode("latin-1")}) + "\n")
        route = routes.get(self.path)
        if route is None:
            route = {"status": 404, "body": "not found"}
        if route.get("delay"):
            time.sleep(route["delay"])
        payload = route.get("body", "")
        need = route.get("need_cookie")
        if need and need not in self.headers.get("Cookie", ""):
            payload = "нет сессии"
        data = payload.encode(route.get("charset", "utf-8"))
        self.send_response(route.get("status", 200))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        if route.get("cookie"):
            self.send_header("Set-Cookie", route["cookie"] + "; Path=/")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    do_GET = do_HEAD = do_POST = handle_any


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(f"port {server.server_address[1]}", flush=True)
server.serve_forever()

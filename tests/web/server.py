"""A static web server on 127.0.0.1 for the browser tests and bench/run web: one folder, a free port,
in a thread of the test's own; it remembers every path asked for."""

import functools
import http.server
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".json": "application/json",
    }

    def log_message(self, *arguments):
        pass

    def end_headers(self):
        # Every load is the server's again: the browser's own cache is the page's business.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        self.server.asked.append(self.path.split("?")[0])
        super().do_GET()


class Server:
    def __init__(self, folder):
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(_Handler, directory=folder))
        self.httpd.asked = []
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.origin = "http://127.0.0.1:%d" % self.httpd.server_address[1]

    def url(self, path=""):
        return self.origin + "/" + path.lstrip("/")

    @property
    def asked(self):
        return self.httpd.asked

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

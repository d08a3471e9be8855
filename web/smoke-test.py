#!/usr/bin/python3
"""The first check of the browser game: the page of a built site (build-web/site) loads in headless
Chromium, the program draws the board on its canvas, and a click on a ball is handled.

usage: smoke-test.py SITE_FOLDER

It serves the folder on a free port of 127.0.0.1, starts Debian's chromium with a fresh profile and
drives it through the DevTools protocol (python3-websocket). It waits for events, never for a time:
each wait polls the page's state until it holds, within a deadline that only a hung page reaches.
"""
import functools
import http.server
import json
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

import websocket

DEADLINE = 60  # seconds for one wait: only a hung page reaches it


class Page:
    def __init__(self, url):
        self.profile = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        self.browser = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile.name, "--window-size=600,700", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = pathlib.Path(self.profile.name) / "DevToolsActivePort"
        self.wait(port_file.exists, "the browser's debugging port")
        port = int(port_file.read_text().split()[0])
        targets = json.loads(self.fetch(f"http://127.0.0.1:{port}/json/list"))
        page = next(target for target in targets if target["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Page.navigate", url=url)

    @staticmethod
    def fetch(url):
        import urllib.request
        with urllib.request.urlopen(url) as response:
            return response.read().decode()

    @staticmethod
    def wait(condition, what):
        end = time.monotonic() + DEADLINE
        while not condition():
            if time.monotonic() > end:
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.05)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(arg.get("value", "")) for arg in message["params"]["args"]))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise AssertionError(f"{method}: {message['error']}")
                return message["result"]

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    # The program has handled all input so far and sleeps.
    def idle(self):
        return self.eval("typeof ZelbrinPage === 'object' && ZelbrinPage.wakeUp !== null && "
                         "ZelbrinPage.queue.length === 0 && "
                         "document.querySelector('section.window.main canvas.paint') !== null")

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        self.wait(self.idle, "the click's handling")

    def close(self):
        self.socket.close()
        self.browser.terminate()
        self.browser.wait()
        self.profile.cleanup()


class Files(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Files, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# The colour of the canvas pixel at a point of the board panel (layout pixels).
BOARD_PIXEL = """(() => {
  const canvas = document.querySelector('[data-name="Panel2"] canvas.paint');
  const ratio = canvas.width / parseFloat(canvas.style.width);
  const data = canvas.getContext('2d').getImageData(Math.round(%d * ratio), Math.round(%d * ratio), 1, 1).data;
  return [data[0], data[1], data[2]];
})()"""


def main():
    site = sys.argv[1]
    server = serve(site)
    page = Page(f"http://127.0.0.1:{server.server_address[1]}/")
    try:
        page.wait(page.idle, "the first board")
        assert page.eval("document.title") == "Zelbrin", page.eval("document.title")
        # Every ball's centre is drawn in a colour: no white left where a ball lies.
        white = [(row, col) for row in range(11) for col in range(11)
                 if page.eval(BOARD_PIXEL % (20 + 35 * col, 20 + 35 * row)) == [255, 255, 255]]
        assert not white, f"balls not drawn at {white}"
        # A click on the board is handled: the program sleeps again, nothing was thrown.
        board = page.eval("(() => { const r = document.querySelector('[data-name=\"Panel2\"]')"
                          ".getBoundingClientRect(); return [r.left, r.top]; })()")
        page.click(board[0] + 20, board[1] + 20)
        errors = [line for line in page.console if "exception" in line.lower() or "abort" in line.lower()]
        assert not errors, errors
        print("web smoke test: the board is drawn and a click is handled")
    finally:
        page.close()
        server.shutdown()


if __name__ == "__main__":
    main()

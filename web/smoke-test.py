#!/usr/bin/python3
"""The first checks of the browser game in headless Chromium, on a built site (build-web/site): the
page loads and the program draws the board on its canvas; the instructions show their text; a tap
marks a group and shows its points beside the ball; a game
played to its end stores the name typed in the dialog in the code page (a letter it lacks as '?') and
shows the record again after a reload.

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

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code="Key" + key.upper(),
                      windowsVirtualKeyCode=code)
        self.wait(self.idle, "the key's handling")

    def board(self):
        return self.eval("(() => { const r = document.querySelector('[data-name=\"Panel2\"]')"
                         ".getBoundingClientRect(); return [r.left, r.top]; })()")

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


# Every ball's centre colour, row by row (white where a position is empty).
BOARD_COLOURS = """(() => {
  const canvas = document.querySelector('[data-name="Panel2"] canvas.paint');
  const ratio = canvas.width / parseFloat(canvas.style.width);
  const ctx = canvas.getContext('2d');
  return [...Array(11).keys()].map(row => [...Array(11).keys()].map(col => {
    const data = ctx.getImageData(Math.round((20 + 35 * col) * ratio), Math.round((20 + 35 * row) * ratio), 1, 1).data;
    return data[0] * 65536 + data[1] * 256 + data[2];
  }));
})()"""
WHITE = 0xFFFFFF
SCORE_KEY = "/home/web_user/Varnholt/Zelbrin/wyniki.dat"
DIALOG = "section.window[role=dialog]:not([hidden])"


def check_board(page):
    page.wait(page.idle, "the first board")
    assert page.eval("document.title") == "Zelbrin", page.eval("document.title")
    white = [(row, col) for row, colours in enumerate(page.eval(BOARD_COLOURS))
             for col, colour in enumerate(colours) if colour == WHITE]
    assert not white, f"balls not drawn at {white}"


def check_instructions(page):
    page.key("i", 73)
    text = page.eval("document.querySelector('section.window.main [data-name=Memo1] textarea').value")
    assert text.startswith("Kliknij"), repr(text)
    page.key("Escape", 27)


# A tap on a ball with a neighbour of its colour marks its group and shows the points beside it, and the
# hint stays once the finger is lifted.
def check_tap_hint(page):
    left, top = page.board()
    grid = page.eval(BOARD_COLOURS)
    row, col = next((row, col) for row in range(11) for col in range(10) if grid[row][col] == grid[row][col + 1])
    x, y = left + 20 + 35 * col, top + 20 + 35 * row
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.wait(page.idle, "the tap's handling")
    page.call("Emulation.setTouchEmulationEnabled", enabled=False)
    assert page.eval(BOARD_COLOURS)[row][col] != grid[row][col], "the tap marked nothing"
    hint = page.eval("(() => { const h = document.getElementById('zw-hint'); const r = h.getBoundingClientRect();"
                     " return h.hidden ? null : [h.textContent, r.left, r.top]; })()")
    assert hint is not None, "no hint after the tap"
    assert int(hint[0]) >= 2 and abs(hint[1] - x) < 40 and 0 < hint[2] - y < 40, (hint, x, y)


# Removes groups (the first ball, in reading order, with a neighbour of its colour) until the game-over
# dialog comes; its name field then has the keyboard.
def play_to_the_end(page):
    left, top = page.board()
    for _ in range(200):
        if page.eval(f"document.querySelector('{DIALOG}') !== null"):
            return
        grid = page.eval(BOARD_COLOURS)
        ball = next((row, col) for row in range(11) for col in range(11) if grid[row][col] != WHITE and (
            (col < 10 and grid[row][col] == grid[row][col + 1]) or (row < 10 and grid[row][col] == grid[row + 1][col])))
        for _ in range(2):
            page.click(left + 20 + 35 * ball[1], top + 20 + 35 * ball[0])
    raise AssertionError("no game-over dialog after 200 moves")


def check_saved_name(page):
    play_to_the_end(page)
    assert page.eval("document.activeElement.dataset.name") == "Edit1"
    # Ĝ is not in code page 1250: the field counts it as '?', and stops at 31 bytes.
    page.call("Input.insertText", text="Zażółć Ĝ and more than it can hold")
    page.wait(page.idle, "the typing")
    typed = page.eval(f"document.querySelector('{DIALOG} input.edit').value")
    assert typed == "Zażółć Ĝ and more than it can h", repr(typed)
    page.eval(f"document.querySelector('{DIALOG} [data-name=Button1]').click()")
    page.wait(lambda: page.idle() and page.eval(f"document.querySelector('{DIALOG}') === null"), "the save")
    stored = page.eval(f"localStorage.getItem('{SCORE_KEY}')")
    assert len(stored) == 360, len(stored)
    name = stored[:stored.index("\0")].encode("latin-1").decode("cp1250")
    assert name == "Zażółć ? and more than it can h", repr(name)
    record = int.from_bytes(stored[32:36].encode("latin-1"), "little")
    page.call("Page.reload")
    page.wait(lambda: page.eval("performance.getEntriesByName('zelbrin-first-board').length > 0"), "the reload")
    page.wait(page.idle, "the board after the reload")
    shown = page.eval("[...document.querySelectorAll('[aria-live]')].map(e => e.textContent)")
    assert f"Rekord: {record}" in shown, (record, shown)


def main():
    site = sys.argv[1]
    server = serve(site)
    page = Page(f"http://127.0.0.1:{server.server_address[1]}/")
    try:
        for check in (check_board, check_instructions, check_tap_hint, check_saved_name):
            check(page)
            print("web smoke test:", check.__name__, "passed")
        errors = [line for line in page.console if "exception" in line.lower() or "abort" in line.lower()]
        assert not errors, errors
    finally:
        page.close()
        server.shutdown()


if __name__ == "__main__":
    main()

"""A small driver of Chromium over the DevTools protocol, for the browser tests and bench/run web.

One browser process with a profile folder of its own, one WebSocket to it, and the pages (tabs) reached
through flattened sessions on that socket. Every wait is for an event or a condition in the page, with
a deadline that only limits how long a broken page is waited for.

    with Browser() as browser:
        page = browser.new_page(url)      # waits for the load event
        page.wait_until("document.querySelector('#board') !== null")
        page.click(100, 200)
        shot = page.screenshot()          # an Image: shot.pixel(x, y) -> (r, g, b, a)
"""

import base64
import ctypes
import itertools
import json
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import sys
import zlib

try:
    import websocket
except ImportError:  # skip_unless_ready says so
    websocket = None

# Seconds allowed for any one awaited thing; a loaded CI machine may be slow, a broken page never comes.
WAIT = float(os.environ.get("ZELBRIN_WEB_WAIT", "60"))
PR_SET_PDEATHSIG = 1


class Failure(Exception):
    """What a test reports: a page that did not do what was awaited, or a protocol error."""


def find_chromium():
    """The browser named by ZELBRIN_CHROMIUM, else chromium or chromium-browser on the PATH; None when
    there is none."""
    named = os.environ.get("ZELBRIN_CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else shutil.which(named)
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def skip_unless_ready():
    """Ends the test as skipped (status 77) when the browser or the WebSocket module is missing."""
    missing = [] if websocket else ["python3-websocket (for /usr/bin/python3)"]
    missing += [] if find_chromium() else ["chromium (or ZELBRIN_CHROMIUM)"]
    if missing:
        print("SKIP: the browser tests need " + ", ".join(missing))
        sys.exit(77)


def deadline_loop(what, timeout=None):
    """Yields until the deadline, then raises Failure(what); the caller breaks out when its condition
    holds. The pause between tries grows from 5 ms to 50 ms."""
    end = time.monotonic() + (WAIT if timeout is None else timeout)
    pause = 0.005
    while True:
        yield
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(pause)
        pause = min(pause * 2, 0.05)


class Image:
    """A decoded screenshot: RGBA rows, in device pixels."""

    def __init__(self, width, height, rgba):
        self.width, self.height, self.rgba = width, height, rgba

    def pixel(self, x, y):
        offset = (y * self.width + x) * 4
        return tuple(self.rgba[offset:offset + 4])

    def rgb(self, x, y):
        return self.pixel(x, y)[:3]

    def crop(self, left, top, width, height):
        rows = bytearray()
        for y in range(top, top + height):
            start = (y * self.width + left) * 4
            rows += self.rgba[start:start + width * 4]
        return Image(width, height, bytes(rows))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are), as an Image."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    offset, idat, header = 8, bytearray(), None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise Failure("PNG kind not read: depth %d colour %d interlace %d" % (depth, colour, interlace))
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(bytes(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                upper_left = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], upper_left)) & 255
        rows.append(line)
        previous = line
    if channels == 4:
        return Image(width, height, b"".join(rows))
    rgba = bytearray(width * height * 4)
    flat = b"".join(rows)
    rgba[0::4], rgba[1::4], rgba[2::4] = flat[0::3], flat[1::3], flat[2::3]
    rgba[3::4] = b"\xff" * (width * height)
    return Image(width, height, bytes(rgba))


class Connection:
    """The browser's one WebSocket: commands answered by id, events kept until someone takes them."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=WAIT, suppress_origin=True)
        self.ids = itertools.count(1)
        self.events = []

    def close(self):
        try:
            self.socket.close()
        except OSError:
            pass

    def _receive(self, timeout):
        self.socket.settimeout(max(timeout, 0.001))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        return message

    def call(self, method, session=None, **params):
        number = next(self.ids)
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            answer = self._receive(end - time.monotonic())
            if answer is None:
                continue
            if answer.get("id") == number:
                if "error" in answer:
                    raise Failure("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)
        raise Failure("no answer to " + method)

    def take_event(self, method, session=None, match=None, timeout=None):
        """The first event of that name (and session, and for which match(params) holds) that came or
        comes before the deadline, removed from the kept ones."""
        end = time.monotonic() + (WAIT if timeout is None else timeout)
        seen = 0
        while True:
            for index in range(seen, len(self.events)):
                event = self.events[index]
                if (event["method"] == method and (session is None or event.get("sessionId") == session)
                        and (match is None or match(event.get("params", {})))):
                    del self.events[index]
                    return event.get("params", {})
            seen = len(self.events)
            left = end - time.monotonic()
            if left <= 0:
                raise Failure("no %s event" % method)
            message = self._receive(left)
            if message is not None and "method" in message:
                self.events.append(message)

    def drain(self):
        """Takes in what the browser has sent so far without waiting."""
        while True:
            message = self._receive(0.001)
            if message is None:
                return
            if "method" in message:
                self.events.append(message)

    def forget(self, session):
        self.events = [event for event in self.events if event.get("sessionId") != session]


class Page:
    """One tab, through its flattened session."""

    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        self.connection = browser.connection
        self.closed = False
        for domain in ("Page", "Runtime", "Network"):
            self.call(domain + ".enable")
        self.call("Page.setLifecycleEventsEnabled", enabled=True)

    def call(self, method, **params):
        return self.connection.call(method, self.session, **params)

    def event(self, method, match=None, timeout=None):
        return self.connection.take_event(method, self.session, match, timeout)

    def forget_events(self):
        self.connection.drain()
        self.connection.forget(self.session)

    def navigate(self, url, wait_load=True):
        """Opens url; with wait_load, returns after its load event."""
        self.forget_events()
        answer = self.call("Page.navigate", url=url)
        if answer.get("errorText"):
            raise Failure("navigating to %s: %s" % (url, answer["errorText"]))
        if wait_load:
            self.event("Page.loadEventFired")

    def reload(self, ignore_cache=False):
        self.forget_events()
        self.call("Page.reload", ignoreCache=ignore_cache)
        self.event("Page.loadEventFired")

    def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression in the page (JSON-able values come back as Python)."""
        answer = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise, userGesture=True)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise Failure("in the page: %s\n  evaluating: %s" % (text, expression[:300]))
        return answer["result"].get("value")

    def wait_until(self, expression, what=None, timeout=None):
        """Waits until the expression is truthy in the page (tried again after each change of the
        document or frame); returns its value."""
        for _ in deadline_loop(what or expression, timeout):
            try:
                value = self.evaluate(expression)
            except Failure as failure:
                # A page between two documents has no context for a moment.
                if "context" not in str(failure).lower():
                    raise
                value = None
            if value:
                return value

    def wait_for_selector(self, selector, timeout=None):
        """The DOM node id of the first element matching selector, once one is there."""
        for _ in deadline_loop("an element " + selector, timeout):
            root = self.call("DOM.getDocument", depth=0)["root"]["nodeId"]
            node = self.call("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
            if node:
                return node

    def add_binding(self, name):
        """window[name](text) in the page then reaches wait_binding."""
        self.call("Runtime.addBinding", name=name)

    def wait_binding(self, name, match=None, timeout=None):
        """The payload of the next call of the binding (for which match(payload) holds)."""
        return self.event("Runtime.bindingCalled",
                          lambda params: params["name"] == name and (match is None or match(params["payload"])),
                          timeout)["payload"]

    def wait_console(self, predicate, timeout=None):
        """The text of the first console message for which predicate(text) holds."""

        def text_of(params):
            return " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])

        params = self.event("Runtime.consoleAPICalled", lambda params: predicate(text_of(params)), timeout)
        return text_of(params)

    # Input, in CSS pixels of the page's viewport.
    def mouse(self, kind, x, y, button="left", clicks=1):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=clicks,
                  buttons=1 if kind == "mousePressed" else 0)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y, button="none", clicks=0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def hover(self, x, y):
        self.mouse("mouseMoved", x, y, button="none", clicks=0)

    def tap(self, x, y):
        point = [{"x": x, "y": y, "radiusX": 2, "radiusY": 2, "force": 1, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    KEYS = {  # key: (code, Windows virtual key, text)
        "Enter": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""), "Tab": ("Tab", 9, ""),
        " ": ("Space", 32, " "), "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowUp": ("ArrowUp", 38, ""),
        "ArrowRight": ("ArrowRight", 39, ""), "ArrowDown": ("ArrowDown", 40, ""),
        "Backspace": ("Backspace", 8, ""), "Home": ("Home", 36, ""), "End": ("End", 35, ""),
    }

    def key(self, key, modifiers=0):
        """Presses and releases one key: a name of KEYS, or a letter or digit."""
        if key in self.KEYS:
            code, virtual, text = self.KEYS[key]
        elif len(key) == 1 and key.isascii() and key.isalnum():
            code = ("Key" + key.upper()) if key.isalpha() else ("Digit" + key)
            virtual, text = ord(key.upper()), key
        else:
            raise Failure("no key " + repr(key))
        if modifiers:
            text = ""
        down = dict(key=key, code=code, windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual,
                    modifiers=modifiers)
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                  unmodifiedText=text, **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", **down)

    def type_text(self, text):
        """Text as an input method gives it (any letters, the Polish ones too) to the focused element."""
        self.call("Input.insertText", text=text)

    def screenshot(self, clip=None):
        """The page's pixels (device pixels); clip = (x, y, width, height) in CSS pixels."""
        params = {"format": "png", "captureBeyondViewport": False, "optimizeForSpeed": True}
        if clip:
            params["clip"] = dict(x=clip[0], y=clip[1], width=clip[2], height=clip[3], scale=1)
        data = base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])
        self.last_png = data
        return decode_png(data)

    def set_metrics(self, width, height, ratio=1, mobile=False):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=mobile)

    def set_touch(self, enabled):
        self.call("Emulation.setTouchEmulationEnabled", enabled=enabled, maxTouchPoints=1)

    def set_offline(self, offline):
        self.call("Network.emulateNetworkConditions", offline=offline, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)

    def accessibility_tree(self):
        self.call("Accessibility.enable")
        return self.call("Accessibility.getFullAXTree")["nodes"]

    def close(self):
        """Closes the tab (again: nothing); waits until the browser says it is gone."""
        if self.closed:
            return
        self.closed = True
        if self.connection is not self.browser.connection:
            return  # the browser was restarted since: the tab went with it
        self.connection.call("Target.closeTarget", targetId=self.target)
        self.connection.take_event("Target.targetDestroyed", match=lambda params: params["targetId"] == self.target)
        self.connection.forget(self.session)


def _die_with_parent():
    """In the browser's process before it starts: a process group of its own (stopped as one), and
    killed by the kernel when the test's process ends without stopping it."""
    os.setsid()
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Browser:
    """A headless Chromium with a profile of its own, started at once; restart() keeps the profile."""

    def __init__(self, profile=None, chromium=None):
        self.chromium = chromium or find_chromium()
        if not self.chromium:
            raise Failure("no chromium (set ZELBRIN_CHROMIUM)")
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="zelbrin-chromium-")
        self.process = None
        self.connection = None
        self.start()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def start(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        arguments = [self.chromium, "--headless=new", "--remote-debugging-port=0",
                     "--user-data-dir=" + self.profile, "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-extensions",
                     "--disable-default-apps", "--password-store=basic", "--use-mock-keychain",
                     "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "chromium.log"), "ab")
        self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=self.log, preexec_fn=_die_with_parent)
        for _ in deadline_loop("chromium's DevToolsActivePort"):
            if self.process.poll() is not None:
                raise Failure("chromium ended at start with status %d; see %s" %
                              (self.process.returncode, self.log.name))
            try:
                with open(port_file) as file:
                    lines = file.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    break
            except FileNotFoundError:
                pass
        self.connection = Connection("ws://127.0.0.1:%s%s" % (lines[0].strip(), lines[1].strip()))
        # Tabs opened and closed are told as events (a closed tab's end is awaited).
        self.connection.call("Target.setDiscoverTargets", discover=True)

    def new_page(self, url=None, metrics=None):
        """A new tab, attached; with url, returns after its load event. metrics = (width, height, ratio
        [, mobile]) is set before the page loads."""
        target = self.connection.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.connection.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, target, session)
        if metrics:
            page.set_metrics(*metrics)
        if url:
            page.navigate(url)
        return page

    def pages(self):
        return [info for info in self.connection.call("Target.getTargets")["targetInfos"]
                if info["type"] == "page"]

    def stop(self):
        """Ends the browser as a person closing it does (it writes its profile's storage), waits for its
        process to end; kills it if it does not."""
        if self.process is None:
            return
        try:
            self.connection.call("Browser.close")
        except (Failure, OSError, websocket.WebSocketException):
            pass
        self.connection.close()
        try:
            self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            pass
        # Its helpers too: the group is the browser's own (started in a session of its own).
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.log.close()
        self.process = None

    def restart(self):
        self.stop()
        self.start()

    def close(self):
        self.stop()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

#!/usr/bin/python3
"""The browser driver of the web tests, checked on the floor page (bench/webfloor: one picture drawn
by WebAssembly on a canvas) before any test leans on it: a page loads and is seen, pixels come back
where they were drawn, mouse, keys, touch and typed text reach the page as trusted events, storage
survives a closed tab and a restarted browser, a second tab shares it, the network can be cut, and the
accessibility tree can be read.

    driver_test.py <folder with floor/index.html>

Exits 77 (skipped) when there is no chromium."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import devtools  # noqa: E402
from server import Server  # noqa: E402

WIDTH, HEIGHT = 407, 543
FOLDER = None


def floor_pixel(x, y):
    """What the floor program draws at (x, y) of its picture."""
    return (x * 255 // WIDTH, y * 255 // HEIGHT, (x ^ y) & 255)


# Listeners that report each trusted event of a kind to the test through a binding.
REPORTER = """
for (const kind of ['click', 'keydown', 'touchstart', 'input']) {
  addEventListener(kind, (event) => reported(JSON.stringify({
    kind, trusted: event.isTrusted, key: event.key || '',
    x: event.clientX ?? (event.touches && event.touches[0] && event.touches[0].clientX),
    y: event.clientY ?? (event.touches && event.touches[0] && event.touches[0].clientY),
    value: event.target.value || ''})), true);
}
true
"""


class DriverTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(FOLDER)
        cls.browser = devtools.Browser()
        cls.url = cls.server.url("floor/index.html")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open_floor(self, metrics=(807, 600, 1)):
        page = self.browser.new_page(self.url, metrics=metrics)
        self.addCleanup(page.close)
        page.wait_until("performance.getEntriesByName('zelbrin-first-board').length > 0", "the floor's mark")
        return page

    def canvas_origin(self, page):
        return page.evaluate("(() => { const r = document.getElementById('floor').getBoundingClientRect();"
                             " return [r.left, r.top]; })()")

    def test_pixels_come_back_where_the_picture_was_drawn(self):
        page = self.open_floor((807, 600, 1))
        self.assertEqual(self.canvas_origin(page), [200, 0])  # centred
        shot = page.screenshot()
        self.assertEqual((shot.width, shot.height), (807, 600))
        clipped = page.screenshot(clip=(200, 0, WIDTH, HEIGHT))
        self.assertEqual((clipped.width, clipped.height), (WIDTH, HEIGHT))
        for x, y in [(0, 0), (406, 0), (0, 542), (406, 542), (200, 300), (17, 411)]:
            self.assertEqual(shot.rgb(200 + x, y), floor_pixel(x, y), "at (%d, %d)" % (x, y))
            self.assertEqual(clipped.rgb(x, y), floor_pixel(x, y), "clipped, at (%d, %d)" % (x, y))
        self.assertEqual(shot.rgb(199, 10), (255, 255, 255))

    def test_device_pixel_ratios_scale_the_shot(self):
        for ratio in (1, 1.25, 1.5, 2):
            with self.subTest(ratio=ratio):
                page = self.open_floor((500, 600, ratio))
                self.assertEqual(page.evaluate("devicePixelRatio"), ratio)
                shot = page.screenshot()
                self.assertEqual((shot.width, shot.height), (round(500 * ratio), round(600 * ratio)))
                # The middle of the picture's (200, 300) pixel, scaled: smoothing keeps it near.
                left, top = self.canvas_origin(page)
                x, y = int((left + 200.5) * ratio), int((top + 300.5) * ratio)
                for seen, drawn in zip(shot.rgb(x, y), floor_pixel(200, 300)):
                    self.assertLessEqual(abs(seen - drawn), 8, "ratio %s" % ratio)

    def test_input_reaches_the_page_as_trusted_events(self):
        page = self.open_floor()
        page.add_binding("reported")
        self.assertTrue(page.evaluate(REPORTER))
        left, top = self.canvas_origin(page)
        page.click(left + 100, top + 50)
        click = reported(page)
        self.assertEqual((click["kind"], click["trusted"], click["x"], click["y"]),
                         ("click", True, left + 100, top + 50))
        for key in ("Enter", "Escape", "ArrowDown", "a", "7"):
            page.key(key)
            event = reported(page)
            self.assertEqual((event["kind"], event["key"], event["trusted"]), ("keydown", key, True))
        page.set_touch(True)
        page.tap(left + 30, top + 40)
        touch = reported(page, "touchstart")
        self.assertEqual((touch["kind"], touch["trusted"], touch["x"], touch["y"]),
                         ("touchstart", True, left + 30, top + 40))
        tapped = reported(page, "click")  # a tap is a click too
        self.assertEqual((tapped["trusted"], tapped["x"], tapped["y"]), (True, left + 30, top + 40))
        page.set_touch(False)
        page.evaluate("document.body.appendChild(document.createElement('input')).focus()")
        page.type_text("Zażółć")
        typed = reported(page, "input")
        self.assertEqual((typed["kind"], typed["value"]), ("input", "Zażółć"))

    def test_console_messages_are_awaited(self):
        page = self.open_floor()
        page.evaluate("setTimeout(() => console.log('floor', 42), 0)")
        self.assertEqual(page.wait_console(lambda text: text.startswith("floor")), "floor 42")

    def test_storage_outlives_a_tab_and_a_restart(self):
        page = self.open_floor()
        page.evaluate("localStorage.setItem('driver', 'kept')")
        second = self.browser.new_page(self.url)
        self.assertEqual(second.evaluate("localStorage.getItem('driver')"), "kept")
        page.close()
        second.close()
        self.browser.restart()
        page = self.open_floor()
        self.assertEqual(page.evaluate("localStorage.getItem('driver')"), "kept")
        page.evaluate("localStorage.removeItem('driver')")

    def test_a_cut_network_stops_loads(self):
        page = self.open_floor()
        page.set_offline(True)
        with self.assertRaisesRegex(devtools.Failure, "INTERNET_DISCONNECTED"):
            page.navigate(self.url)
        page.set_offline(False)
        page.navigate(self.url)
        page.wait_until("performance.getEntriesByName('zelbrin-first-board').length > 0")

    def test_accessibility_tree_names_the_elements(self):
        page = self.open_floor()
        page.evaluate("(() => { const b = document.createElement('button'); b.textContent = 'Nowa gra';"
                      " document.body.appendChild(b); })()")
        nodes = page.accessibility_tree()
        buttons = [node for node in nodes if node.get("role", {}).get("value") == "button"]
        self.assertEqual([node["name"]["value"] for node in buttons], ["Nowa gra"])


def reported(page, kind=None):
    """The next event that the page reported (of that kind)."""
    payload = page.wait_binding("reported", None if kind is None else lambda text: json.loads(text)["kind"] == kind)
    return json.loads(payload)


if __name__ == "__main__":
    devtools.skip_unless_ready()
    FOLDER = sys.argv.pop(1)
    unittest.main(verbosity=2)

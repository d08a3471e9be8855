#!/usr/bin/python3
"""The browser game on screens of several pixel ratios and on a narrow phone: the window whole in the
viewport, every ball drawn at its cell's full size in the screen's own pixels (the sharper pictures
above ratio 1, chosen again when the ratio changes), and the board still played by clicks.

    screens_test.py <build folder holding site/>

Exits 77 (skipped) when there is no chromium or python3-websocket."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import devtools  # noqa: E402
import game  # noqa: E402
from pictures import Palette  # noqa: E402
from server import Server  # noqa: E402

BUILD = None
# Far enough from white to be a ball's ink rather than the smoothing at its edge.
INK = 60


def ink_box(image, left, top, width, height):
    """The bounding box (left, top, right, bottom) of the inked pixels in an area of the image."""
    xs, ys = [], []
    for y in range(max(0, top), min(image.height, top + height)):
        for x in range(max(0, left), min(image.width, left + width)):
            if game.ink(image.rgb(x, y)) > INK:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return (min(xs) - left, min(ys) - top, max(xs) + 1 - left, max(ys) + 1 - top)


def largest_difference(a, b):
    return max(max(abs(p - q) for p, q in zip(a.rgb(x, y), b.rgb(x, y)))
               for y in range(a.height) for x in range(a.width))


class ScreensTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(BUILD)
        cls.browser = devtools.Browser()
        cls.url = cls.server.url("site/index.html")
        cls.sharp = Palette(game.PICTURES, "@2x")
        cls.plain = Palette(game.PICTURES)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open(self, width, height, ratio):
        page = self.browser.new_page(self.url, metrics=(width, height, ratio, width < 400))
        self.addCleanup(page.close)
        played = game.Game(page)
        return played, played.wait_full_deal(tolerance=24)

    def check_balls_fill_their_cells(self, played, expected):
        """Every ball's ink spans its cell as its picture's spans the picture, in device pixels."""
        shot = played.shot()
        factor = played.scale * played.ratio
        # A window on a fraction of a device pixel takes one more in the shot.
        for got, size in zip((shot.width, shot.height), game.MAIN_SIZE):
            self.assertLessEqual(abs(got - size * factor), 1.01, "shot %dx%d" % (shot.width, shot.height))
        palette = self.sharp if played.ratio * played.scale > 1 else self.plain
        problems = []
        for row in range(board.SIZE):
            for col in range(board.SIZE):
                picture = palette.pictures[expected[row][col] - 1]
                drawn = ink_box(picture, 0, 0, picture.width, picture.height)
                want = tuple(value * 30 * factor / picture.width for value in drawn)
                left, top, _, _ = game.ball_rect(row, col)
                # The cell and a margin: a ball drawn too large shows ink beyond its cell.
                margin = 3
                box = ink_box(shot, int(left * factor) - margin, int(top * factor) - margin,
                              int(30 * factor) + 2 * margin, int(30 * factor) + 2 * margin)
                if box is None:
                    problems.append((row, col, "no ink"))
                    continue
                seen = tuple(value - margin for value in box)
                start = (left * factor - int(left * factor), top * factor - int(top * factor)) * 2
                if any(abs(s - (w + o)) > 2 for s, w, o in zip(seen, want, start)):
                    problems.append((row, col, seen, tuple(round(w + o, 1) for w, o in zip(want, start))))
        self.assertEqual(problems[:4], [], "balls not filling their cells (row, col, seen, wanted)")
        return shot

    def check_sharp_pictures(self, played, expected, shot):
        """At a whole ratio a ball's cell shows its picture's own pixels: the 60-pixel picture at 2."""
        factor = played.scale * played.ratio
        palette = self.sharp if factor > 1 else self.plain
        for row, col in ((0, 0), (5, 5), (10, 10)):
            picture = palette.pictures[expected[row][col] - 1]
            left, top, _, _ = game.ball_rect(row, col)
            cell = shot.crop(int(left * factor), int(top * factor), picture.width, picture.height)
            self.assertLessEqual(largest_difference(cell, picture), 24, "ball at %d, %d" % (row, col))

    def test_pixel_ratios(self):
        for ratio in (1, 1.25, 1.5, 2):
            with self.subTest(ratio=ratio):
                played, expected = self.open(1024, 768, ratio)
                self.assertEqual(played.scale, 1)
                self.assertEqual(played.ratio, ratio)
                shot = self.check_balls_fill_their_cells(played, expected)
                if ratio in (1, 2):
                    self.check_sharp_pictures(played, expected, shot)
                # Still played by clicks at the balls' places.
                group = board.largest_group(expected)
                played.click_ball(*group[0])
                played.wait_board(board.marked(expected, group), tolerance=24)

    def test_a_narrow_phone_gets_the_whole_window_scaled_to_its_width(self):
        played, expected = self.open(360, 740, 2)
        whole = played.page.evaluate(
            "(() => { const r = document.querySelector('section.window.main').getBoundingClientRect();"
            " return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight,"
            " document.documentElement.scrollWidth]; })()")
        left, top, right, bottom, width, height, scroll_width = whole
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(right, width)
        self.assertLessEqual(bottom, height)
        self.assertLessEqual(scroll_width, width, "the page scrolls sideways")
        self.assertAlmostEqual(played.scale, 360 / 407, delta=0.03)
        self.check_balls_fill_their_cells(played, expected)
        played.page.set_touch(True)
        group = board.largest_group(expected)
        played.page.tap(*played.at(*game.ball_centre(*group[0])))
        # The tap that marked the group shows its points beside the ball, over a neighbour.
        played.page.wait_until("!document.getElementById('zw-hint').hidden", "the tap's hint")
        played.wait_board(board.marked(expected, group), hidden=played.hint_area(), tolerance=24)

    def test_the_sharper_pictures_come_when_the_ratio_grows(self):
        played, expected = self.open(1024, 768, 1)
        played.page.set_metrics(1024, 768, 2)
        # The override may not tell the page's media query; the page looks again at the next input,
        # as a player's mouse moving over it.
        played.page.hover(*game.RESTING_OUTSIDE)
        played.geometry()
        self.assertEqual(played.ratio, 2)
        shot = played.wait_shot(lambda shot: (shot.width, shot.height) == (814, 1086), "a shot at ratio 2")
        try:
            for _ in devtools.deadline_loop("the 60-pixel pictures"):
                try:
                    self.check_sharp_pictures(played, expected, shot)
                    break
                except AssertionError:
                    shot = played.shot()
        except devtools.Failure:
            played.keep_shot("ratio")
            raise
        self.check_balls_fill_their_cells(played, expected)


if __name__ == "__main__":
    devtools.skip_unless_ready()
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)

#!/usr/bin/python3
"""The browser game played as a person plays it, in headless Chromium: clicks at the balls' places,
each board judged by the screen's pixels against the rules' own prediction (board.py), the labels'
colours, the game-over dialog answered by keyboard, the name found in the page's storage, the record
shown again after a reload and after the browser is restarted, two tabs that both keep their scores,
the End command, the hints and the TOP 10 boxes.

    game_test.py <build folder holding site/>

Exits 77 (skipped) when there is no chromium or python3-websocket."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import devtools  # noqa: E402
import game  # noqa: E402
from server import Server  # noqa: E402

BUILD = None
VIEWPORT = (1024, 768, 1)
NAME = "Zażółć Gęślą"


# The most that two drawings of one text in two colours differ in darkness at any pixel; another text
# differs by far more (a digit's stroke is over 150).
SAME_TEXT = 16


def cp1250(text):
    return text.encode("cp1250")


def ink_difference(a, b):
    """The largest difference of darkness between two crops of one size (colour left out)."""
    if (a.width, a.height) != (b.width, b.height):
        return 256
    return max((abs(game.ink(a.rgb(x, y)) - game.ink(b.rgb(x, y)))
                for y in range(a.height) for x in range(a.width)), default=0)


class GameTest(unittest.TestCase):
    """One profile through the first three tests: a game saved, the page reloaded, the browser
    restarted."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(BUILD)
        cls.browser = devtools.Browser()
        cls.url = cls.server.url("site/index.html")
        cls.total = None

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open(self, browser=None):
        page = (browser or self.browser).new_page(self.url, metrics=VIEWPORT)
        played = game.Game(page)
        played.wait_full_deal()
        return played

    def save_by_keyboard(self, played, name):
        """At the game-over dialog: the name typed into the field that has the keyboard, Tab to Save,
        Space presses it."""
        played.wait_window(game.DIALOG_CAPTION)
        self.assertEqual(played.focused()["window"], game.DIALOG_CAPTION)
        self.assertEqual(played.focused()["tag"], "input")
        played.page.type_text(name)
        played.page.key("Tab")
        self.assertEqual(played.focused()["text"], "Zapisz")
        played.page.key(" ")
        played.wait_window(game.DIALOG_CAPTION, shown=False)

    def test_1_a_game_to_its_end_and_the_name_saved(self):
        played = self.open()
        page = played.page
        self.assertEqual(page.evaluate("document.title"), "Zelbrin")
        start = played.shot()
        expected = played.read(start)
        # Score and record read 0 in black.
        for rect in (game.SCORE_LABEL, game.RECORD_LABEL):
            red, black, _ = played.label_ink(start, rect)
            self.assertEqual(red, 0)
            self.assertGreater(black, 0)
        self.assertEqual(ink_difference(played.crop(start, game.SCORE_LABEL), played.crop(start, game.RECORD_LABEL)), 0)
        score_at_start = played.crop(start, game.SCORE_LABEL)

        # The first click turns exactly the group grey: no other pixel of the window changes.
        group = played.mark_largest(expected)
        after = played.shot()
        cells = [game.ball_rect(*cell) for cell in group]
        changed = [(x, y) for y in range(game.MAIN_SIZE[1]) for x in range(game.MAIN_SIZE[0])
                   if played.pixel(start, x, y) != played.pixel(after, x, y)
                   and not any(l <= x < l + w and t <= y < t + h for l, t, w, h in cells)]
        self.assertEqual(changed[:5], [], "pixels changed outside the marked group")

        # The first removal beats the record of an empty table: both numbers turn red with their labels.
        played.click_ball(*group[0])
        total = board.points(group)
        expected = board.removed(expected, group)
        played.wait_board(expected)
        shot = played.shot()
        for rect in (game.SCORE_LABEL, game.RECORD_LABEL, (48, 104, 98, 28), (244, 104, 62, 28)):
            red, black, _ = played.label_ink(shot, rect)
            self.assertGreater(red, 0, "label at %s not red" % (rect,))
            self.assertEqual(black, 0, "label at %s not red" % (rect,))
        self.assertEqual(ink_difference(played.crop(shot, game.SCORE_LABEL), played.crop(shot, game.RECORD_LABEL)), 0)

        final, rest = played.play_out(expected, played.mark_largest(expected))
        total += rest
        self.assertTrue(board.game_over(final))

        # The dialog is modal over the last board; the main window takes no input meanwhile.
        played.wait_window(game.DIALOG_CAPTION)
        dialog = played.window_client(game.DIALOG_CAPTION)
        self.assertEqual(tuple(round(value) for value in dialog[2:]), (194, 152))
        played.wait_board(final, hidden=played.window_area(game.DIALOG_CAPTION))
        modal = page.evaluate(
            "(() => { const d = [...document.querySelectorAll('section.window[aria-label=\"Orbanel\"]')]"
            ".filter(w => !w.hidden).pop(); return [d.getAttribute('role'), d.getAttribute('aria-modal'),"
            " document.querySelector('section.window.main').inert]; })()")
        self.assertEqual(modal, ["dialog", "true", True])
        score_at_game_over = played.crop(played.shot(), game.SCORE_LABEL)

        # Escape and Enter leave it open, as on the desktop.
        for key in ("Escape", "Enter"):
            page.key(key)
            self.assertTrue(played.window_shown(game.DIALOG_CAPTION), key + " closed the dialog")
        self.save_by_keyboard(played, NAME)

        # A new deal: a full board, the score 0 in black again, the record the saved score.
        shot = played.wait_shot(
            lambda shot: board.is_full_deal(played.read(shot))
            and ink_difference(played.crop(shot, game.SCORE_LABEL), score_at_start) == 0,
            "a new deal with the score 0")
        red, black, _ = played.label_ink(shot, game.RECORD_LABEL)
        self.assertEqual((red > 0, black > 0), (False, True))
        type(self).record_after_deal = played.crop(shot, game.RECORD_LABEL)
        # The same number in black and in red: the edges' smoothing differs a little with the colour.
        self.assertLessEqual(ink_difference(self.record_after_deal, score_at_game_over), SAME_TEXT)

        entries = game.table_entries(played.stored_table())
        self.assertEqual(entries[0], (cp1250(NAME), total))
        self.assertEqual([score for _, score in entries[1:]], [0] * 9)
        type(self).total = total
        page.close()

    def check_record_and_table(self, played):
        """The record label as it was after the save, and the TOP 10 box listing the saved game."""
        shot = played.shot()
        self.assertEqual(ink_difference(played.crop(shot, game.RECORD_LABEL), self.record_after_deal), 0)
        self.assertEqual(game.table_entries(played.stored_table())[0], (cp1250(NAME), self.total))
        played.click(*game.RECORDS)
        played.wait_window(game.BOX_CAPTION)
        text = played.page.evaluate(
            "[...document.querySelectorAll('section.window.box')].pop().querySelector('.text').textContent")
        self.assertEqual(text.split("\n")[0], "1. %s -> %d" % (NAME, self.total))
        played.page.key("Enter")  # its OK has the keyboard
        played.wait_window(game.BOX_CAPTION, shown=False)

    def test_2_a_reloaded_page_shows_the_record_and_the_table(self):
        if self.total is None:
            self.skipTest("needs the game of test_1")
        played = self.open()
        played.page.reload()
        played.geometry()
        played.wait_full_deal()
        self.check_record_and_table(played)
        played.page.close()

    def test_3_a_restarted_browser_keeps_the_record(self):
        if self.total is None:
            self.skipTest("needs the game of test_1")
        self.browser.restart()
        played = self.open()
        self.check_record_and_table(played)
        played.page.close()

    def test_4_two_tabs_closing_keep_both_scores(self):
        # Two tabs of one browser on one table, as two players: B opens, A opens, plays, saves "Anna"
        # and is closed; then B plays, saves a name and is closed. The table keeps both at their ranks.
        with devtools.Browser() as browser:
            b = self.open(browser)
            board_b = b.read(b.shot())
            group_b = b.mark_largest(board_b)
            a = self.open(browser)
            board_a = a.read(a.shot())
            _, total_a = a.play_out(board_a, a.mark_largest(board_a))
            self.save_by_keyboard(a, "Anna")
            a.wait_full_deal()
            a.page.close()

            # B as it was left, its group still marked.
            b.wait_board(board.marked(board_b, group_b))
            _, total_b = b.play_out(board_b, group_b)
            # The name cut to the 31 bytes of the table's code page as it is typed; a letter outside
            # the code page stored as "?".
            self.save_by_keyboard(b, "Bolek 日" + "ż" * 30)
            b.wait_full_deal()
            b.page.close()

            check = self.open(browser)
            entries = game.table_entries(check.stored_table())
            name_b = b"Bolek ?" + b"\xbf" * 24
            expected = sorted([(b"Anna", total_a), (name_b, total_b)], key=lambda entry: -entry[1])
            self.assertEqual(entries[:2], expected)
            self.assertEqual([score for _, score in entries[2:]], [0] * 8)

    def test_5_end_saves_the_table_and_leaves_a_way_back(self):
        with devtools.Browser() as browser:
            played = self.open(browser)
            played.click(*game.END)
            played.page.wait_until("!document.getElementById('ended').hidden && document.getElementById('desk').hidden")
            self.assertEqual(len(played.stored_table()), game.TABLE_SIZE)
            self.assertEqual(played.focused()["text"], "Zagraj jeszcze raz")
            played.page.forget_events()
            played.page.key("Enter")
            played.page.event("Page.loadEventFired")
            played.geometry()
            played.wait_full_deal()


    def test_6_a_hint_shows_the_points_while_the_mouse_is_on_the_ball(self):
        hint = ("(() => { const h = document.getElementById('zw-hint');"
                " return h.hidden || h.offsetWidth === 0 ? null : h.textContent; })()")
        with devtools.Browser() as browser:
            played = self.open(browser)
            page = played.page
            expected = played.read(played.shot())
            group = played.mark_largest(expected)
            # The mouse on a marked ball: its hint says what the group earns; off the ball it goes, to
            # the board's margin or to the page beyond the window.
            for cell, away in ((group[-1], played.at(*game.RESTING)), (group[0], game.RESTING_OUTSIDE)):
                page.hover(*played.at(*game.ball_centre(*cell)))
                self.assertEqual(page.wait_until(hint, "the hint"), str(board.points(group)))
                page.hover(*away)
                page.wait_until("%s === null" % hint, "the hint gone")
            # A finger after the mouse: a tap is a click, and one that marks a group shows its points
            # beside the ball; a second tap removes the group.
            page.set_touch(True)
            other = next(g for g in board.groups(expected) if not set(g) & set(group))
            page.tap(*played.at(*game.ball_centre(*other[0])))
            self.assertEqual(page.wait_until(hint, "the tap's hint"), str(board.points(other)))
            played.wait_board(board.marked(expected, other), hidden=played.hint_area())
            x, y = game.ball_centre(*other[0])
            page.tap(*played.at(x, y))
            # A ball fallen into the tapped place may show its own hint, over the cell below.
            played.wait_board(board.removed(expected, other), hidden=(x - 15, y + 20, 30, 30))
            self.assertNotEqual(page.evaluate(hint), str(board.points(other)))


    def test_7_top_10_boxes_stack_and_leave_the_board_playable(self):
        boxes = ("[...document.querySelectorAll('section.window.box')].filter(b => !b.hidden)"
                 ".map(b => { const r = b.getBoundingClientRect(); return [r.left, r.top]; })")
        with devtools.Browser() as browser:
            played = self.open(browser)
            page = played.page
            expected = played.read(played.shot())
            for count in (1, 2):
                played.click(*game.RECORDS)
                page.wait_until("(%s).length === %d" % (boxes, count), "%d TOP 10 boxes" % count)
            (first_left, first_top), (second_left, second_top) = page.evaluate(boxes)
            self.assertGreater(second_left, first_left)
            self.assertGreater(second_top, first_top)
            # Not modal: the board still takes clicks beside the boxes (the largest group away from
            # them: the board's bottom rows lie below the boxes).
            group = [g for g in board.groups(expected) if min(row for row, _ in g) >= 8]
            self.assertTrue(group, "no group in the bottom rows of\n" + board.describe(expected))
            played.click_ball(*group[0][0])
            covered = played.window_area(game.BOX_CAPTION)
            played.wait_board(board.marked(expected, group[0]),
                              hidden=(covered[0] - 30, covered[1] - 30, covered[2] + 60, covered[3] + 60))
            # Each box closes at its OK, the newest first.
            for count in (1, 0):
                x, y = page.evaluate(
                    "(() => { const r = [...document.querySelectorAll('section.window.box')].pop()"
                    ".querySelector('button.ok').getBoundingClientRect(); return [r.left + r.width / 2,"
                    " r.top + r.height / 2]; })()")
                page.click(x, y)
                page.wait_until("(%s).length === %d" % (boxes, count), "%d TOP 10 boxes" % count)

if __name__ == "__main__":
    devtools.skip_unless_ready()
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)

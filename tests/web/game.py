"""The game's page as the browser tests see it: where the main window's controls lie, the board read
from the screen's pixels, the labels' ink, the windows by their captions, and the score table that the
page keeps in its local storage."""

import os
import struct

import board
import devtools
from pictures import Palette

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICTURES = os.path.join(SOURCE, "app", "forms", "pictures")

MAIN_SIZE = (407, 543)
# Places in the main window's client area.
NEW_GAME, INSTRUCTIONS, RECORDS, END = (39, 31), (127, 33), (79, 67), (175, 67)
LOGO = (223, 25, 170, 52)
SCORE_LABEL, RECORD_LABEL = (170, 104, 70, 28), (328, 104, 70, 28)
BOARD_TOP = 139
# Where the mouse rests between clicks: the board panel's margin, over no ball, so that no hint shows.
RESTING = (10, 141)
RESTING_OUTSIDE = (2, 2)  # the page around the window, in CSS pixels
DIALOG_CAPTION, BOX_CAPTION = "Orbanel", "TOP 10!"
NAME_BYTES = 32
TABLE_SIZE = 360


def ball_rect(row, col):
    return (8 + 5 + 35 * col, BOARD_TOP + 5 + 35 * row, 30, 30)


def ball_centre(row, col):
    left, top, _, _ = ball_rect(row, col)
    return (left + 15, top + 15)


def window_selector(caption):
    return 'section.window[aria-label="%s"]' % caption


def ink(rgb):
    """How far a pixel is from white: 0 for white, up to 255."""
    return 255 - min(rgb)


def is_red(rgb):
    red, green, blue = rgb
    return red > 150 and red - green > 60 and abs(green - blue) < 40


def is_black(rgb):
    red, green, blue = rgb
    return max(red, green, blue) < 110


def table_entries(data):
    """The ten (name, score) records of a 360-byte table: the name's bytes up to the first NUL."""
    entries = []
    for offset in range(0, TABLE_SIZE, NAME_BYTES + 4):
        name = data[offset:offset + NAME_BYTES].split(b"\0")[0]
        score, = struct.unpack_from("<i", data, offset + NAME_BYTES)
        entries.append((name, score))
    return entries


class Game:
    """The page of one tab with the game in it."""

    def __init__(self, page):
        self.page = page
        self.palette = Palette(PICTURES)
        self.seen = None
        self.geometry()

    def wait_idle(self):
        """Waits until the program has handled every input so far and sleeps, waiting for more."""
        self.page.wait_until("typeof ZelbrinPage === 'object' && ZelbrinPage.wakeUp !== null"
                             " && ZelbrinPage.queue.length === 0", "the program idle")

    def geometry(self):
        """Where the main window's client area lies now, in CSS pixels, and the screen's pixel ratio,
        once the program is idle (it places the window when it starts and when the screen changes)."""
        self.wait_idle()
        rect = self.page.wait_until(
            "(() => { const main = document.querySelector('section.window.main');"
            " if (!main || main.hidden) return null;"
            " const r = main.querySelector(':scope > .client').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height, devicePixelRatio]; })()", "the main window")
        self.left, self.top, width, _, self.ratio = rect
        self.scale = width / MAIN_SIZE[0]

    def at(self, x, y):
        """A point of the client area in the page's CSS pixels."""
        return (self.left + x * self.scale, self.top + y * self.scale)

    def shot(self):
        """The client area's pixels; read them with pixel()."""
        return self.page.screenshot(clip=(self.left, self.top, MAIN_SIZE[0] * self.scale,
                                          MAIN_SIZE[1] * self.scale))

    def pixel(self, shot, x, y):
        factor = self.scale * self.ratio
        return shot.rgb(min(shot.width - 1, int(x * factor)), min(shot.height - 1, int(y * factor)))

    def read(self, shot, tolerance=0):
        return [[self.palette.value(self.pixel(shot, *ball_centre(row, col)), tolerance)
                 for col in range(board.SIZE)] for row in range(board.SIZE)]

    def wait_board(self, expected, hidden=None, tolerance=0, timeout=None):
        """Waits until the screen shows the expected board, apart from the positions whose centre lies in
        hidden (a rectangle of the client area); the last board seen stays in self.seen."""

        def covered(row, col):
            if not hidden:
                return False
            x, y = ball_centre(row, col)
            return hidden[0] <= x < hidden[0] + hidden[2] and hidden[1] <= y < hidden[1] + hidden[3]

        try:
            for _ in devtools.deadline_loop("the board", timeout):
                self.seen = self.read(self.shot(), tolerance)
                if all(covered(row, col) or self.seen[row][col] == expected[row][col]
                       for row in range(board.SIZE) for col in range(board.SIZE)):
                    return self.seen
        except devtools.Failure:
            self.keep_shot("board")
            raise devtools.Failure("the board did not come; expected:\n%sseen:\n%s" %
                                   (board.describe(expected), board.describe(self.seen)))

    def hint_area(self):
        """The hint's rectangle in the client area's pixels, or None when no hint shows."""
        rect = self.page.evaluate(
            "(() => { const h = document.getElementById('zw-hint'); if (h.hidden) return null;"
            " const r = h.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        if rect is None:
            return None
        left, top, width, height = rect
        return ((left - self.left) / self.scale, (top - self.top) / self.scale, width / self.scale,
                height / self.scale)

    def keep_shot(self, what):
        """Writes the last screenshot to $ZELBRIN_WEB_SHOTS (when set), for a failure's reader."""
        folder = os.environ.get("ZELBRIN_WEB_SHOTS")
        if folder and getattr(self.page, "last_png", None):
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, "%s-%d.png" % (what, len(os.listdir(folder))))
            with open(path, "wb") as file:
                file.write(self.page.last_png)
            print("screenshot of the failure: " + path)

    def wait_shot(self, predicate, what, timeout=None):
        """Waits until predicate(shot) holds for a screenshot of the client area; returns that shot."""
        try:
            for _ in devtools.deadline_loop(what, timeout):
                shot = self.shot()
                if predicate(shot):
                    return shot
        except devtools.Failure:
            self.keep_shot("shot")
            raise

    def wait_full_deal(self, tolerance=0, timeout=None):
        for _ in devtools.deadline_loop("a full deal", timeout):
            self.seen = self.read(self.shot(), tolerance)
            if board.is_full_deal(self.seen):
                return self.seen

    def click(self, x, y):
        """A click at a point of the client area, the mouse then put to rest outside the window."""
        self.page.click(*self.at(x, y))
        self.page.hover(*self.at(*RESTING))

    def click_ball(self, row, col):
        self.click(*ball_centre(row, col))

    def label_ink(self, shot, rect):
        """The pixels of a label's area that are not white, as (red, black, other) counts."""
        red = black = other = 0
        left, top, width, height = rect
        for y in range(top, top + height):
            for x in range(left, left + width):
                rgb = self.pixel(shot, x, y)
                if ink(rgb) < 40:
                    continue
                if is_red(rgb):
                    red += 1
                elif is_black(rgb):
                    black += 1
                else:
                    other += 1
        return red, black, other

    def crop(self, shot, rect):
        factor = self.scale * self.ratio
        left, top, width, height = (int(value * factor) for value in rect)
        return shot.crop(left, top, width, height)

    # Windows and the DOM. A window is found by its caption, the newest shown one of that caption (the
    # dormant copy of the dialog's class stays hidden beside the one that a game over shows).
    def _shown_window(self, caption):
        return ("[...document.querySelectorAll('%s')].filter(w => !w.hidden && w.offsetWidth > 0).pop()"
                % window_selector(caption))

    def window_shown(self, caption):
        return self.page.evaluate("!!(%s)" % self._shown_window(caption))

    def wait_window(self, caption, shown=True):
        self.page.wait_until("%s!(%s)" % ("!" if shown else "", self._shown_window(caption)),
                             "the window %s %s" % (caption, "shown" if shown else "gone"))

    def window_area(self, caption, margin=8):
        """A shown window's whole area with its frame and a margin for its shadow, in the main window's
        client pixels."""
        left, top, width, height = self.page.evaluate(
            "(() => { const r = (%s).getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"
            % self._shown_window(caption))
        return ((left - self.left) / self.scale - margin, (top - self.top) / self.scale - margin,
                width / self.scale + 2 * margin, height / self.scale + 2 * margin)

    def window_client(self, caption):
        """The client area of a shown window other than the main one, in the main one's client pixels."""
        left, top, width, height = self.page.evaluate(
            "(() => { const r = (%s).querySelector(':scope > .client').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()" % self._shown_window(caption))
        return tuple(value / self.scale for value in ((left - self.left), (top - self.top), width, height))

    def focused(self):
        """What has the keyboard: the focused element's tag, text or value, and its window's caption."""
        return self.page.evaluate(
            "(() => { const e = document.activeElement; const w = e && e.closest('section.window');"
            " return {tag: e ? e.tagName.toLowerCase() : '', text: e ? (e.textContent || '').trim() : '',"
            " value: e && 'value' in e ? e.value : null, window: w ? w.getAttribute('aria-label') : null}; })()")

    def stored_table(self):
        """The bytes of the score table in the page's storage (one character a byte), or None."""
        codes = self.page.evaluate(
            "(() => { for (let i = 0; i < localStorage.length; ++i) { const key = localStorage.key(i);"
            " if (key.endsWith('wyniki.dat')) return Array.from(localStorage.getItem(key), c => c.charCodeAt(0)); }"
            " return null; })()")
        return None if codes is None else bytes(codes)

    # Play.
    def mark_largest(self, expected):
        """Clicks the largest group of the expected board and waits until it shows marked; returns it."""
        group = board.largest_group(expected)
        if not group:
            raise devtools.Failure("no group on\n" + board.describe(expected))
        self.click_ball(*group[0])
        self.wait_board(board.marked(expected, group))
        return group

    def play_out(self, expected, group):
        """With group marked, removes the largest group each turn until no move is left, checking each
        board; returns the final board and the points earned."""
        total = 0
        while True:
            self.click_ball(*group[0])
            total += board.points(group)
            expected = board.removed(expected, group)
            group = board.largest_group(expected)
            if not group:
                return expected, total
            self.wait_board(expected)
            self.click_ball(*group[0])
            self.wait_board(board.marked(expected, group))

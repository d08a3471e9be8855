#!/usr/bin/python3
"""What a screen reader gets of the browser game: the page's accessibility tree as Chromium builds it
(Accessibility.getFullAXTree), over canvases that it does not see. The five commands are buttons, the
board a grid of 11 rows of 11 cells named in reading order as the screen shows them, the scores polite
live regions; the focus follows the keyboard's ring over the board, and a group that the keyboard
marks and removes renames its cells, the emptied ones as empty.

    a11y_test.py <build folder holding site/>

Exits 77 (skipped) when there is no chromium or python3-websocket."""

import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import devtools  # noqa: E402
import game  # noqa: E402
from server import Server  # noqa: E402

BUILD = None
COMMANDS = ["Nowa gra", "Instrukcja", "Rekordy", "Koniec", "Varnholt: strona wydawcy"]


class Tree:
    """One reading of the page's accessibility tree, the nodes that a reader is given."""

    def __init__(self, page):
        self.nodes = page.accessibility_tree()
        self.by_id = {node["nodeId"]: node for node in self.nodes}

    @staticmethod
    def role(node):
        return node.get("role", {}).get("value")

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    @staticmethod
    def prop(node, name):
        for entry in node.get("properties", []):
            if entry["name"] == name:
                return entry["value"].get("value")
        return None

    def shown(self, role):
        return [node for node in self.nodes if not node.get("ignored") and self.role(node) == role]

    def children(self, node):
        """The node's children that a reader is given, ignored nodes between looked through."""
        found = []
        for child in node.get("childIds", []):
            child = self.by_id.get(child)
            if child is None:
                continue
            if child.get("ignored"):
                found += self.children(child)
            else:
                found.append(child)
        return found

    def grid_rows(self, name):
        grids = [node for node in self.shown("grid") if self.name(node) == name]
        if len(grids) != 1:
            raise devtools.Failure("%d grids named %s" % (len(grids), name))
        return [[self.name(cell) for cell in self.children(row) if self.role(cell) == "gridcell"]
                for row in self.children(grids[0]) if self.role(row) == "row"]

    def focused(self):
        """The name of the innermost focused node."""
        names = [self.name(node) for node in self.nodes if self.prop(node, "focused")]
        return names[-1] if names else None


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(BUILD)
        cls.browser = devtools.Browser()
        cls.url = cls.server.url("site/index.html")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open(self):
        page = self.browser.new_page(self.url, metrics=(1024, 768, 1))
        self.addCleanup(page.close)
        played = game.Game(page)
        return played, played.wait_full_deal()

    def wait_cells(self, played, expected, marked_colour=None):
        """Waits until the grid's cells are named as the expected board says, row by row."""
        want = [[board.cell_name(expected, row, col, marked_colour) for col in range(board.SIZE)]
                for row in range(board.SIZE)]
        seen = None
        try:
            for _ in devtools.deadline_loop("the cells' names"):
                seen = Tree(played.page).grid_rows("Plansza")
                if seen == want:
                    return
        except devtools.Failure:
            wrong = [(w, s) for wr, sr in zip(want, seen or []) for w, s in zip(wr, sr) if w != s]
            raise devtools.Failure("cells named otherwise, (wanted, seen): %s; %d rows" %
                                   (wrong[:4], len(seen or [])))

    def test_commands_grid_and_scores_as_a_reader_gets_them(self):
        played, expected = self.open()
        tree = Tree(played.page)
        buttons = collections.Counter(tree.name(node) for node in tree.shown("button"))
        self.assertEqual(buttons, collections.Counter(COMMANDS))
        # 11 rows of 11 cells, in reading order, named for the balls that the screen shows.
        self.wait_cells(played, expected)
        live = [node for node in tree.nodes if tree.prop(node, "live") == "polite"]
        texts = sorted(" ".join(tree.name(child) for child in tree.children(node)) for node in live)
        self.assertEqual(texts, ["Rekord: 0", "Twój wynik: 0"])
        # The canvases are pictures of what the tree says: a reader is not given them.
        self.assertEqual([node for node in tree.shown("Canvas")], [])

    def test_focus_follows_the_ring_and_keyboard_play_renames_cells(self):
        played, expected = self.open()
        page = played.page
        # The first key shows the ring where it is, on the top left ball; arrows move it and the focus.
        page.key("ArrowRight")
        played.wait_idle()
        self.assertEqual(Tree(page).focused(), board.cell_name(expected, 0, 0))
        for key, (row, col) in (("ArrowRight", (0, 1)), ("ArrowDown", (1, 1)), ("ArrowLeft", (1, 0)),
                                ("ArrowUp", (0, 0)), ("ArrowUp", (0, 0))):
            page.key(key)
            played.wait_idle()
            self.assertEqual(Tree(page).focused(), board.cell_name(expected, row, col), key)

        # To the largest group's first ball, Space marks the group, Space again removes it.
        group = board.largest_group(expected)
        target = group[0]
        for _ in range(target[0]):
            page.key("ArrowDown")
        for _ in range(target[1]):
            page.key("ArrowRight")
        played.wait_idle()
        self.assertEqual(Tree(page).focused(), board.cell_name(expected, *target))
        colour = expected[target[0]][target[1]]
        page.key(" ")
        self.wait_cells(played, board.marked(expected, group), colour)
        page.key(" ")
        removed = board.removed(expected, group)
        self.wait_cells(played, removed)
        # A removal always empties the top of the columns it shortens: those cells are named as empty.
        empty = [name for row in Tree(page).grid_rows("Plansza") for name in row if name.startswith("puste pole, ")]
        self.assertEqual(len(empty), len(group))
        played.wait_board(removed)  # and the screen agrees


if __name__ == "__main__":
    devtools.skip_unless_ready()
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)

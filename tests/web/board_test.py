#!/usr/bin/python3
"""The browser tests' own model of the rules (board.py), on boards drawn as rows of letters: the tests
predict the page's boards with it, so a fault here would pass a faulty page or fail a sound one."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402


def rows(*lines):
    """A board from its bottom rows, each filled up on the right with empty positions; the rows above are
    empty."""
    lines = [line.ljust(board.SIZE, ".") for line in lines]
    return board.parse("\n".join(["." * board.SIZE] * (board.SIZE - len(lines)) + lines))


class BoardTest(unittest.TestCase):
    def test_removal_lets_balls_fall_and_gathers_columns_right(self):
        cases = [
            # (before, the group's first cell, after)
            ("a group under a ball: the ball falls, its column gathered right",
             rows("B", "G", "GG"), (9, 0),
             rows("..........B")),
            ("a group above a ball: that ball stays at the bottom, both columns gather right",
             rows("YR", "BR", "BR", "BG"), (7, 1),
             rows(".........Y", ".........B", ".........B", ".........BG")),
            ("an emptied column: the columns on its left move right",
             rows("BRY........", "BRY........"), (9, 1),
             rows(".........BY", ".........BY")),
            ("a group in the middle of a row",
             rows("....GGGY..R"), (10, 4),
             rows(".........YR")),
        ]
        for name, before, start, after in cases:
            with self.subTest(name):
                group = board.group_at(before, *start)
                self.assertEqual(board.describe(board.removed(before, group)), board.describe(after))

    def test_groups_join_edge_by_edge_only(self):
        before = rows("B.B", "BBR", "RBB")
        self.assertEqual(sorted(board.group_at(before, 8, 0)), [(8, 0), (9, 0), (9, 1), (10, 1), (10, 2)])
        self.assertEqual(board.group_at(before, 8, 2), [(8, 2)])  # touches the group at a corner only
        self.assertEqual(board.largest_group(before), board.group_at(before, 8, 0))

    def test_largest_group_first_in_reading_order_among_equals(self):
        before = rows("GG.BB", "RYRYR")
        self.assertEqual(board.largest_group(before), [(9, 0), (9, 1)])

    def test_game_over_when_no_two_touching_balls_share_a_colour(self):
        self.assertTrue(board.game_over(rows("BG", "GB")))
        self.assertFalse(board.game_over(rows("BG", "BR")))
        self.assertTrue(board.game_over(rows("B")))

    def test_points_and_names(self):
        self.assertEqual([board.points([None] * n) for n in (2, 3, 121)], [2, 6, 14520])
        before = board.marked(rows("YY"), [(10, 0), (10, 1)])
        self.assertEqual(board.cell_name(before, 10, 1, 5), "żółta kulka, wiersz 11, kolumna 2, zaznaczona")
        self.assertEqual(board.cell_name(before, 0, 0), "puste pole, wiersz 1, kolumna 1")
        self.assertEqual(board.cell_name(rows("P"), 10, 0), "fioletowa kulka, wiersz 11, kolumna 1")


if __name__ == "__main__":
    unittest.main(verbosity=2)

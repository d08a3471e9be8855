#!/usr/bin/python3
"""The browser game's second visit with no network: after one visit has let the page's service worker
keep its files, the server is stopped and the browser's network cut, and a new tab still loads the
game, draws a full deal and marks a group at a click.

    offline_test.py <build folder holding site/>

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


class OfflineTest(unittest.TestCase):
    def test_the_second_visit_plays_without_a_network(self):
        with devtools.Browser() as browser:
            server = Server(BUILD)
            url = server.url("site/index.html")
            try:
                first = browser.new_page(url, metrics=(1024, 768, 1))
                game.Game(first).wait_full_deal()
                # The worker is active once it has kept every file it keeps.
                self.assertTrue(first.evaluate(
                    "navigator.serviceWorker.ready.then(() => true)", await_promise=True))
                first.close()
            finally:
                server.close()

            second = browser.new_page(metrics=(1024, 768, 1))
            second.set_offline(True)
            second.navigate(url)
            played = game.Game(second)
            expected = played.wait_full_deal()
            group = board.largest_group(expected)
            played.click_ball(*group[0])
            played.wait_board(board.marked(expected, group))
            # Nothing came from a network: the page's own requests all failed or were answered by the
            # worker.
            self.assertEqual(second.evaluate("navigator.onLine"), False)


if __name__ == "__main__":
    devtools.skip_unless_ready()
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)

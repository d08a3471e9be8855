#!/usr/bin/python3
"""The browser game's figures, side by side in one run of headless Chromium (bench/run web):

- start: from navigation to the first frame that shows the drawn board, against the floor page
  (bench/webfloor: one 407x543 picture drawn by WebAssembly linked as the game is), the medians of
  cold loads of each, interleaved;
- clicks: a click's work, from the input event's time stamp to the end of its handling (the program
  asleep again, its canvases painted and its mirror updated), over many clicks of whole games played
  largest group first; and the frames missed in the quarter second after each click;
- size: everything the page loads, the service worker's copies included, gzipped as a server sends it.

    measure.py <build folder holding site/ and floor/>

ZELBRIN_WEB_LOADS the cold loads of each page (15), ZELBRIN_CLICKS the timed clicks (500)."""

import gzip
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))

import board  # noqa: E402
import devtools  # noqa: E402
import game  # noqa: E402
from server import Server  # noqa: E402

LOADS = int(os.environ.get("ZELBRIN_WEB_LOADS", "15"))
CLICKS = int(os.environ.get("ZELBRIN_CLICKS", "500"))
START_GOAL, CLICK_GOAL_MS, SIZE_GOAL = 1.2, 4.0, 300 * 1000
VIEWPORT = (1024, 768, 1)

# Put into every page before its own scripts: the time of the first animation frame in which the drawn
# board is there (the floor's mark, or the game's program asleep with its main window's canvas made);
# each click's time from its pointerup's time stamp to the program's next sleep; every frame's time.
WATCH = r"""
(() => {
  const watch = window.zelbrinBench = { board: null, clicks: [], frames: [], pending: null };
  const drawn = () => performance.getEntriesByName('zelbrin-first-board').length > 0 ||
      (typeof ZelbrinPage === 'object' && ZelbrinPage.wakeUp !== null &&
       document.querySelector('section.window.main canvas.paint') !== null);
  const frame = (time) => {
    watch.frames.push(time);
    if (watch.frames.length > 2000) watch.frames.splice(0, 1000);
    if (watch.board === null && drawn()) watch.board = time;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  addEventListener('pointerup', (event) => { watch.pending = event.timeStamp; }, true);
  const hook = () => {
    if (typeof ZelbrinPage !== 'object') return setTimeout(hook, 0);
    const sleep = ZelbrinPage.sleep;
    ZelbrinPage.sleep = function (wakeUp) {
      if (watch.pending !== null) {
        watch.clicks.push(performance.now() - watch.pending);
        watch.pending = null;
      }
      return sleep.call(this, wakeUp);
    };
  };
  hook();
})();
"""

# The board read from the board panel's canvas: the colour at each ball's centre.
READ_BOARD = r"""
(() => {
  const canvas = document.querySelector('div.panel[data-name="Panel2"] > canvas.paint');
  const ratio = canvas.width / canvas.offsetWidth;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const cells = [];
  for (let row = 0; row < 11; ++row)
    for (let col = 0; col < 11; ++col) {
      const x = Math.floor((5 + 35 * col + 15) * ratio), y = Math.floor((5 + 35 * row + 15) * ratio);
      const at = (y * canvas.width + x) * 4;
      cells.push([data[at], data[at + 1], data[at + 2]]);
    }
  return cells;
})()
"""


def load():
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def cold_load(browser, url):
    """One load in a new tab with the cache and the service worker out of the way: the board's time."""
    page = browser.new_page()
    try:
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.setBypassServiceWorker", bypass=True)
        page.set_metrics(*VIEWPORT)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        page.navigate(url)
        return page.wait_until("window.zelbrinBench && window.zelbrinBench.board", "the first board")
    finally:
        page.close()


def start(browser, server):
    print("== From navigation to the first drawn board, against the floor page (%d cold loads each, "
          "interleaved; load %s)" % (LOADS, load()))
    floor, board_times = [], []
    for _ in range(LOADS):
        floor.append(cold_load(browser, server.url("floor/index.html")))
        board_times.append(cold_load(browser, server.url("site/index.html")))
    floor_ms, game_ms = statistics.median(floor), statistics.median(board_times)
    ratio = game_ms / floor_ms
    print("floor: median %.1f ms (min %.1f, max %.1f)" % (floor_ms, min(floor), max(floor)))
    print("game:  median %.1f ms (min %.1f, max %.1f)" % (game_ms, min(board_times), max(board_times)))
    print("ratio: %.2f (goal <= %.2f: %s)" % (ratio, START_GOAL, "met" if ratio <= START_GOAL else "MISSED"))
    return ratio <= START_GOAL


def clicks(browser, server):
    print("== A click's work, from its input event to the end of its handling, over %d clicks (load %s)"
          % (CLICKS, load()))
    page = browser.new_page()
    page.set_metrics(*VIEWPORT)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
    page.navigate(server.url("site/index.html"))
    played = game.Game(page)
    played.wait_full_deal()
    page.wait_until("zelbrinBench.frames.length > 31", "frames")
    recent = page.evaluate("zelbrinBench.frames.slice(-31)")
    interval = statistics.median(b - a for a, b in zip(recent, recent[1:]))
    made, missed, games = 0, 0, 0
    while made < CLICKS:
        seen = [played.palette.value(tuple(rgb), 24) for rgb in page.evaluate(READ_BOARD)]
        current = [seen[row * board.SIZE:(row + 1) * board.SIZE] for row in range(board.SIZE)]
        group = board.largest_group(current)
        if not group:
            # The game is over: its dialog cancelled, then a new deal by the keyboard.
            played.wait_window(game.DIALOG_CAPTION)
            page.evaluate("[...document.querySelectorAll('section.window[aria-label=\"Orbanel\"]')]"
                          ".filter(w => !w.hidden).pop().querySelector('button[data-name=\"Button2\"]').click()")
            played.wait_window(game.DIALOG_CAPTION, shown=False)
            page.key("n")
            played.wait_idle()
            games += 1
            continue
        for _ in range(2):  # mark, then remove
            before = page.evaluate("zelbrinBench.clicks.length")
            page.click(*played.at(*game.ball_centre(*group[0])))
            page.wait_until("zelbrinBench.clicks.length > %d" % before, "the click handled")
            played.wait_idle()
            made += 1
            # The frames of the next quarter second: a gap of more than one and a half intervals is a
            # frame missed.
            mark = page.evaluate("performance.now()")
            page.wait_until("performance.now() > %f" % (mark + 250), "a quarter second of frames")
            frames = page.evaluate("zelbrinBench.frames.filter(t => t >= %f)" % (mark - interval))
            missed += sum(1 for a, b in zip(frames, frames[1:]) if b - a > 1.5 * interval)
            if made >= CLICKS:
                break
    times = page.evaluate("zelbrinBench.clicks")
    page.close()
    p50, p99 = percentile(times, 0.5), percentile(times, 0.99)
    print("clicks: %d in %d games; p50 %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 < %.0f ms: %s)"
          % (len(times), games + 1, p50, p99, max(times), CLICK_GOAL_MS, "met" if p99 < CLICK_GOAL_MS else "MISSED"))
    print("frames missed after a click: %d (frame interval %.1f ms; goal 0: %s)"
          % (missed, interval, "met" if missed == 0 else "MISSED"))
    return p99 < CLICK_GOAL_MS and missed == 0


def size(browser, server, site):
    print("== Everything the page loads, gzipped as a server sends it (level 6)")
    page = browser.new_page()
    page.set_metrics(*VIEWPORT)
    del server.asked[:]
    page.navigate(server.url("site/index.html"))
    game.Game(page).wait_full_deal()
    # The service worker keeps its copies once it is active: those loads count too.
    kept = page.evaluate(
        "(async () => { if (!navigator.serviceWorker) return [];"
        " await navigator.serviceWorker.ready; const urls = [];"
        " for (const name of await caches.keys()) for (const request of await (await caches.open(name)).keys())"
        " urls.push(new URL(request.url).pathname); return urls; })()", await_promise=True)
    page.close()
    total, rows = 0, []
    for path in sorted(set(server.asked) | set(kept)):
        local = os.path.join(site, os.path.relpath(path.lstrip("/"), "site"))
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if not os.path.isfile(local):
            continue
        with open(local, "rb") as file:
            packed = len(gzip.compress(file.read(), 6))
        total += packed
        rows.append((packed, path))
    for packed, path in sorted(rows, reverse=True)[:8]:
        print("  %7d  %s" % (packed, path))
    print("total: %d bytes gzipped in %d files, %.1f KB (goal <= %d KB: %s)"
          % (total, len(rows), total / 1000, SIZE_GOAL // 1000, "met" if total <= SIZE_GOAL else "MISSED"))
    return total <= SIZE_GOAL


def main():
    devtools.skip_unless_ready()
    build = sys.argv[1]
    for needed in ("site/index.html", "floor/index.html"):
        if not os.path.isfile(os.path.join(build, needed)):
            print("bench/run web: %s/%s is missing: cmake --preset web && cmake --build --preset web"
                  % (build, needed), file=sys.stderr)
            return 2
    met = True
    with Server(build) as server, devtools.Browser() as browser:
        met &= start(browser, server)
        print()
        met &= clicks(browser, server)
        print()
        met &= size(browser, server, os.path.join(build, "site"))
    return 0 if met else 1


if __name__ == "__main__":
    started = time.monotonic()
    status = main()
    print("(%.0f s)" % (time.monotonic() - started))
    sys.exit(status)

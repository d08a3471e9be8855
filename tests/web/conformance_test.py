#!/usr/bin/python3
"""The windowing layer's conformance suite on the web front end: the suite's program (built by the web
build into build-web/conformance/) runs in its page in headless Chromium, its driver dispatching the
mouse and the keys to the page's elements and reading the pixels back from the canvases. Each of the
suite's lines comes to the console and is printed here; the suite's end line ("conformance: passed N,
skipped N, failed N") gives the result.

    conformance_test.py <build-web folder> [--ratio=R] [gtest arguments...]

--ratio runs the page on a screen of that device pixel ratio (1 without it).

Exits 77 (skipped) when there is no chromium."""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import devtools  # noqa: E402
from server import Server  # noqa: E402

END = "conformance: "
# The whole suite, on a loaded machine; each line of it comes well within the usual wait.
SUITE_WAIT = 600


def text_of(params):
    return " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])


def main():
    devtools.skip_unless_ready()
    folder, arguments, ratio = sys.argv[1], sys.argv[2:], 1
    if arguments and arguments[0].startswith("--ratio="):
        ratio = float(arguments.pop(0).split("=", 1)[1])
    query = "&".join(urllib.parse.quote(argument) for argument in arguments)
    with Server(folder) as server, devtools.Browser() as browser:
        page = browser.new_page(metrics=(1000, 800, ratio))
        page.call("Page.navigate", url=server.url("conformance/index.html") + ("?" + query if query else ""))
        while True:
            params = page.event("Runtime.consoleAPICalled", timeout=SUITE_WAIT)
            line = text_of(params)
            print(line, flush=True)
            if line.startswith(END):
                return 0 if line.endswith("failed 0") and "passed 0," not in line else 1
            if "Aborted(" in line or "exception" in line.lower() and params.get("type") == "error":
                print("the suite's program ended without its result")
                return 1


if __name__ == "__main__":
    sys.exit(main())

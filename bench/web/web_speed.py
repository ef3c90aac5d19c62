#!/usr/bin/env python3
"""Size and speed of the browser build, in headless Chromium on real time
(not the test's virtual time): the download (each file as served and
gzip-compressed), the time from navigation to the game's first frame, the
native work of a frame (timers, actions, drawing; the mean over a few
seconds of each screen), and the memory the game's page holds.

    bench/web/web_speed.py --web build-web [--seconds 3]
"""

import argparse
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser  # noqa: E402
from browser_test import LEVEL_PICTURE, PLAY, page_point, serve  # noqa: E402


def sizes(folder):
    total = total_gz = 0
    for name in ("index.html", "tamburel.js", "tamburel.wasm", "tamburel.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        gz = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += gz
        print(f"{name:16} {len(data) / 1024:9.0f} KiB   gzip {gz / 1024:8.0f} KiB")
    print(f"{'download':16} {total / 1024:9.0f} KiB   gzip {total_gz / 1024:8.0f} KiB")


def state(browser):
    return browser.evaluate("(window.Module && Module.engineState) || {}")


def wait_scene(browser, scene, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if state(browser).get("scene") == scene:
            return True
        time.sleep(0.05)
    return False


def frame_cost(browser, seconds):
    """Mean native work per frame and frames per second over `seconds`."""
    a = state(browser)
    time.sleep(seconds)
    b = state(browser)
    frames = b["frames"] - a["frames"]
    return (b["workMs"] - a["workMs"]) / max(1, frames), frames / seconds


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--web", required=True)
    args.add_argument("--seconds", type=float, default=3)
    o = args.parse_args()
    sizes(o.web)
    server = serve(o.web)
    browser = Browser(768, 1024)
    try:
        browser.navigate(f"http://127.0.0.1:{server.server_port}/index.html")
        if not wait_scene(browser, "loading_add", 30):
            print("the game did not start")
            return 1
        time.sleep(0.5)
        print(f"first frame      {state(browser)['firstFrameMs']:9.0f} ms after navigation")
        for screen, before in (("loading_add", None), ("Main_Screen", None), ("LevelScreen", PLAY),
                               ("phase_1", LEVEL_PICTURE)):
            if before:
                time.sleep(2.5)  # the title's buttons come in
                browser.tap(*page_point(before), virtual_time=False)
            if not wait_scene(browser, screen, 15):
                print(f"{screen} not reached")
                return 1
            time.sleep(1.5)
            work, fps = frame_cost(browser, o.seconds)
            print(f"{screen:16} {work:9.2f} ms of work a frame, {fps:5.1f} frames/s")
        s = state(browser)
        print(f"memory           {s['memoryBytes'] / 2**20:9.1f} MiB wasm memory, "
              f"{s['heapUsedBytes'] / 2**20:.1f} MiB of it in use")
        heap = browser.call("Runtime.getHeapUsage")
        print(f"JavaScript heap  {heap['usedSize'] / 2**20:9.1f} MiB")
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())

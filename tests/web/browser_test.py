#!/usr/bin/env python3
"""The browser build in a real browser: headless Chromium loads the page on
virtual time, the game reaches its title screen, a tap on Play leads to the
level select, a tap on the level picture starts the first phase, and the
back key with the exit popup's yes leads back, through every phase; in the
first, taps by ever new touch ids and a finger held through a pagehide still
get answers; the wedding stage's camera downloads its photo; the page logs no
error; and the settled level select looks as the headless runner's
shot of the same moment, within a small tolerance.

    tests/web/browser_test.py --web build-web --runner build/tamburel --out DIR
"""

import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, find_chromium  # noqa: E402

WIDTH, HEIGHT = 768, 1024  # the design size: one page pixel per design point
PLAY = (198, 374)  # design points, origin bottom left
LEVEL_PICTURE = (384, 400)
LEVEL_NEXT = (700, 408)
EXIT_YES = (684, 672)  # the exit popup's yes button
STAGE_BUTTON = (698, 924)  # on the level select
CAMERA = (668, 104)  # on the wedding stage
ITEM_NEXT, ITEM_BACK = (717, 73), (51, 73)  # an item page's arrows: each tap locks input for a moment
ITEM_HAND_THUMB = (179, 84)  # the hand phase's first thumbnail
# The settled level select may differ from the runner's only where sparkles
# twinkle: pixels off by more than FUZZ count, and at most this share may be.
FUZZ = "6%"
MAX_DIFFERENT = 0.01


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    class QuietServer(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a page closed mid-download is no failure of the page

    handler = functools.partial(Quiet, directory=folder)
    server = QuietServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_point(design):
    x, y = design
    return x * 1.0, (HEIGHT - y) * 1.0


def state(browser):
    return browser.evaluate("(window.Module && Module.engineState) || {}")


def advance_until(browser, scene, limit_ms, step_ms=100):
    waited = 0
    while waited < limit_ms:
        if state(browser).get("scene") == scene:
            return waited
        browser.advance(step_ms)
        waited += step_ms
    return None if state(browser).get("scene") != scene else waited


def different_pixels(a, b):
    """Share of pixels that differ by more than FUZZ (ImageMagick's compare)."""
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                         capture_output=True, text=True)
    try:
        return float(run.stderr.split()[0]) / (WIDTH * HEIGHT)
    except (IndexError, ValueError):
        raise RuntimeError(f"compare failed: {run.stderr.strip()}")


def check_growing_touch_ids(browser, check):
    """Browsers that number every touch afresh: each arrow tap locks input and
    lifts during the lock, and the next tap, by a new id, must be answered."""
    heard = []
    for touch_id, arrow in ((11, ITEM_NEXT), (12, ITEM_NEXT), (13, ITEM_BACK), (14, ITEM_BACK)):
        before = browser.evaluate("Module.webAudio.effectsStarted")
        browser.tap(*page_point(arrow), touch_id=touch_id)
        browser.advance(1500)  # the page turn and its lock are over
        heard.append(browser.evaluate("Module.webAudio.effectsStarted") - before)
    check(all(n > 0 for n in heard),
          f"item-page arrows tapped with touch ids 11 to 14 are each answered (effects per tap: {heard})")


def check_page_hide_cancels(browser, check):
    """A finger held on the phase when the page is hidden away (pagehide) is
    cancelled: the phase does not wait for it, and answers the next finger."""
    held = (*page_point(ITEM_HAND_THUMB), 20)
    browser.touches("touchStart", [held])
    browser.advance(100)
    browser.evaluate("window.dispatchEvent(new Event('pagehide')); 1")
    browser.advance(100)
    before = browser.evaluate("Module.webAudio.effectsStarted")
    browser.touches("touchStart", [held, (*page_point(ITEM_NEXT), 21)])  # finger 20 stays down
    browser.advance(17)
    browser.touches("touchMove", [held])  # finger 21 lifts
    browser.advance(1500)
    heard = browser.evaluate("Module.webAudio.effectsStarted") - before
    browser.touches("touchEnd")  # finger 20's end, long after its cancel, changes nothing
    browser.advance(100)
    check(heard > 0, f"a finger held at a pagehide is cancelled: the next tap is answered ({heard} effects)")


def runner_shot(runner, out):
    """The headless runner's picture of the settled level select."""
    script = os.path.join(out, "level_select.txt")
    shot = os.path.join(out, "runner_level_select.png")
    with open(script, "w") as f:
        f.write(f"wait 12\ntap {PLAY[0]} {PLAY[1]}\nwait 6\nshot {shot}\n")
    subprocess.run([runner, "--headless", "--script", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return shot


def photo_taken(browser, out, check, stage):
    """From a ready level select: the wedding stage, its camera, and the
    photo arriving as a download; then back to the level select."""
    downloads = os.path.join(out, "downloads")
    shutil.rmtree(downloads, ignore_errors=True)
    os.makedirs(downloads)
    browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads}, session=False)
    browser.tap(*page_point(STAGE_BUTTON))
    if not check(advance_until(browser, stage, 3000) is not None,
                 "the level select's stage button opens the wedding stage"):
        return
    browser.advance(1500)  # past its first-second lock
    browser.screenshot(os.path.join(out, "web_stage.png"))
    browser.tap(*page_point(CAMERA))
    browser.advance(300)
    offered = browser.evaluate("JSON.stringify(Module.downloads || [])")
    photo = os.path.join(downloads, "ScreenShot.png")
    deadline = time.monotonic() + 30  # the browser writes it on its own (real) time
    while not os.path.exists(photo) and time.monotonic() < deadline:
        time.sleep(0.1)
    png = False
    if os.path.exists(photo):
        with open(photo, "rb") as f:
            png = f.read(8) == b"\x89PNG\r\n\x1a\n"
    check(png, f"the camera's photo is downloaded as a PNG ({offered})")
    browser.advance(500)  # the flash's lock is over
    browser.key("Escape", keycode=27)
    browser.advance(500)
    browser.tap(*page_point(EXIT_YES))
    check(advance_until(browser, "LevelScreen", 3000) is not None, "leaving the stage goes back to the level select")
    browser.advance(1100)


def activity_rows(runner):
    """The game's activities as (level, scene, atlas group): the level pages
    in order, then the screens buttons open (level 0)."""
    rows = subprocess.run([runner, "--activities"], check=True, capture_output=True, text=True).stdout
    return [(int(level), scene, group) for level, scene, group in (line.split("\t") for line in rows.splitlines())]


def level_scenes(runner):
    """The scene of each level, in the order the level select shows them."""
    return [scene for level, scene, _ in activity_rows(runner) if level > 0]


def stage_scene(runner):
    """The wedding stage's scene, from its row (it has no level page)."""
    return next(scene for level, scene, group in activity_rows(runner) if level == 0 and group == "stage")


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--web", required=True, help="the web build folder")
    args.add_argument("--runner", required=True, help="the headless runner binary")
    args.add_argument("--out", required=True, help="where the screenshots go")
    o = args.parse_args()
    os.makedirs(o.out, exist_ok=True)
    if not find_chromium():
        print("browser test: no chromium (scripts/install_deps.sh installs it)", file=sys.stderr)
        return 1

    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)
        return ok

    class Stop(Exception):
        pass

    def require(ok, what):  # a check the rest of the run stands on
        if not check(ok, what):
            raise Stop()

    started = time.monotonic()
    web_shot = os.path.join(o.out, "web_level_select.png")
    if os.path.exists(web_shot):
        os.remove(web_shot)
    server = serve(o.web)
    browser = Browser(WIDTH, HEIGHT)
    try:
        browser.pause_time()
        browser.navigate(f"http://127.0.0.1:{server.server_port}/index.html?frames=timer")
        waited = advance_until(browser, "Main_Screen", 12000)
        require(waited is not None, f"the title screen comes up ({waited} ms of page time)")
        browser.advance(5000)  # its buttons have come in
        browser.screenshot(os.path.join(o.out, "web_title.png"))

        browser.tap(*page_point(PLAY))
        waited = advance_until(browser, "LevelScreen", 5000)
        require(waited is not None, f"a tap on Play reaches the level select ({waited} ms)")
        s = state(browser)
        check(s.get("scenes", [])[-3:] == ["Main_Screen", "loading_add", "LevelScreen"],
              f"through the second loading screen: {s.get('scenes')}")
        browser.advance(6000 - 3000)  # settled, as in the runner's shot
        browser.screenshot(web_shot)
        # The browser decodes the music off the page's clock: on a busy
        # machine that takes real time the page's virtual time does not wait
        # for, so give it some (at most 20 s) in small steps.
        probe = ("(a => ({state: a.context && a.context.state, music: !!a.music.source,"
                 " effects: a.effectsStarted}))(Module.webAudio)")
        audio = browser.evaluate(probe)
        for _ in range(200):
            if audio["music"]:
                break
            time.sleep(0.1)
            browser.advance(16)
            audio = browser.evaluate(probe)
        check(audio["state"] == "running" and audio["music"] and audio["effects"] > 0,
              f"the first touch starts the sound: the music plays, the tap's effect too ({audio})")

        browser.evaluate("window.lose = document.getElementById('canvas').getContext('webgl')"
                         ".getExtension('WEBGL_lose_context'); lose.loseContext(); 1")
        browser.advance(500)
        frames = state(browser)["frames"]
        browser.advance(500)
        still = state(browser)["frames"] == frames
        browser.evaluate("lose.restoreContext(); 1")
        browser.advance(1000)
        still = still and state(browser)["frames"] > frames + 50  # and drawing again
        restored_shot = os.path.join(o.out, "web_level_select_restored.png")
        browser.screenshot(restored_shot)
        check(still and different_pixels(web_shot, restored_shot) <= MAX_DIFFERENT,
              "a lost WebGL context stops the frames; restored, the same picture comes back")

        frames = state(browser)["frames"]
        browser.set_page_hidden(True)
        browser.advance(1000)
        hidden = state(browser)["frames"] - frames
        paused = not browser.evaluate("Module.webAudio.music.playing")
        browser.set_page_hidden(False)
        browser.advance(1000)
        shown = state(browser)["frames"] - frames - hidden
        check(hidden == 0 and paused and shown > 50 and browser.evaluate("Module.webAudio.music.playing"),
              f"a hidden page stands still and is silent, shown again it goes on"
              f" ({hidden} frames hidden, {shown} in the next second)")

        for level, phase in enumerate(level_scenes(o.runner)):
            if level > 0:
                browser.tap(*page_point(LEVEL_NEXT))
                browser.advance(1200)  # the pictures swing
            browser.tap(*page_point(LEVEL_PICTURE))
            waited = advance_until(browser, phase, 3000)
            if not check(waited is not None, f"level {level + 1}'s picture starts {phase} ({waited} ms)"):
                print(f"     scenes: {state(browser).get('scenes')}")
                browser.screenshot(os.path.join(o.out, f"web_not_{phase}.png"))
                break
            browser.advance(2500)  # input and the back key are on
            browser.screenshot(os.path.join(o.out, f"web_{phase}.png"))
            if level == 0:
                check_growing_touch_ids(browser, check)
                check_page_hide_cancels(browser, check)
            key = "Escape" if level % 2 == 0 else "Backspace"  # both are the back key
            browser.key(key, keycode=27 if key == "Escape" else 8)
            browser.advance(500)
            browser.tap(*page_point(EXIT_YES))
            waited = advance_until(browser, "LevelScreen", 3000)
            if not check(waited is not None, f"{key} and yes leave {phase} for the level select"):
                break
            browser.advance(1100)

        if state(browser).get("scene") == "LevelScreen":
            photo_taken(browser, o.out, check, stage_scene(o.runner))

        saved = browser.evaluate("localStorage.getItem('tamburel/UserDefault.json')") or ""
        check('"FirstTime": true' in saved, f"the settings are kept in local storage ({saved.split()})")
        lines_before = len(browser.console_lines())
        browser.navigate(f"http://127.0.0.1:{server.server_port}/index.html?frames=timer")
        check(advance_until(browser, "loading_add", 5000) is not None
              and not any("no file" in line for line in browser.console_lines()[lines_before:]),
              "a reloaded page reads them back")

        browser.set_viewport(1000, 800, 2)
        browser.advance(200)
        canvas = browser.evaluate("(c => [c.width, c.height, c.style.width, c.style.height])"
                                  "(document.getElementById('canvas'))")
        check(canvas == [1200, 1600, "600px", "800px"],
              f"on a wide page at pixel ratio 2 the canvas keeps its shape, at 2 pixels a point ({canvas})")

    except Stop:
        pass
    finally:
        problems = browser.console_problems()
        check(not problems, "no console error" + "".join("\n     " + p for p in problems))
        # Warnings too: the browser warns of sound started before a touch allows it.
        problems = browser.console_problems(levels=("warning",))
        check(not problems, "no console warning" + "".join("\n     " + p for p in problems))
        check(any("nothing opens" in line for line in browser.console_lines()),
              "the ad and host calls go to the console")
        browser.close()
        server.shutdown()

    if os.path.exists(web_shot):
        different = different_pixels(web_shot, runner_shot(o.runner, o.out))
        check(different <= MAX_DIFFERENT,
              f"the level select matches the runner's shot ({100 * different:.2f}% of pixels differ)")
    print(f"browser test: {time.monotonic() - started:.1f} s")
    print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

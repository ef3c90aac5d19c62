"""A headless Chromium driven over the DevTools protocol on a pipe (no
network port, no third-party client): load a page, read and run JavaScript,
tap, take screenshots, on virtual time so that runs repeat exactly."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

CHROMIUM_FLAGS = [
    "--headless=new",
    "--no-sandbox",  # the test runs as root in CI
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-gpu-sandbox",
    "--disable-background-networking",
    "--disable-component-update",
    "--mute-audio",  # sound plays, silently: the page keeps the browser's autoplay rule
]


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self, width, height, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        def wire():  # in the child, before exec; out of the way of 3 and 4 first
            read_end, write_end = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self.proc = subprocess.Popen(
            [find_chromium(), *CHROMIUM_FLAGS, *extra_flags, "--remote-debugging-pipe",
             f"--user-data-dir={self.profile}", f"--window-size={width},{height}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=wire, pass_fds=(3, 4))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []  # every event seen, as (method, params)
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.set_viewport(width, height, 1)

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from chromium")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=120):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append((answer["method"], answer.get("params", {})))

    def wait_event(self, method, timeout=120):
        deadline = time.monotonic() + timeout
        for i, (m, params) in enumerate(self.events):
            if m == method:
                del self.events[i]
                return params
        while True:
            answer = self._read_message(deadline)
            if answer.get("method") == method:
                return answer.get("params", {})
            if "method" in answer:
                self.events.append((answer["method"], answer.get("params", {})))

    # Virtual time: the page's clocks, timers and animation frames move only
    # by what is granted here, however fast or slow the machine is.
    def pause_time(self):
        self.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def advance(self, ms):
        self.call("Emulation.setVirtualTimePolicy",
                  {"policy": "pauseIfNetworkFetchesPending", "budget": ms})
        self.wait_event("Emulation.virtualTimeBudgetExpired")

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def tap(self, x, y, virtual_time=True, touch_id=1):
        """A finger down and up at page point (x, y), a frame apart (of
        virtual time, or of real time in a page that runs on real time);
        `touch_id` is the touch's identifier, which browsers may number afresh
        for every touch."""
        point = [{"x": x, "y": y, "id": touch_id}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        if virtual_time:
            self.advance(17)
        else:
            time.sleep(0.05)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touches(self, kind, points=()):
        """The fingers down from now on, as (x, y, id): the browser presses,
        moves and lifts fingers to match ("touchStart" or "touchMove"), or
        lifts them all ("touchEnd", no points)."""
        touch_points = [{"x": x, "y": y, "id": i} for x, y, i in points]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})

    def key(self, key, code=None, keycode=27):
        """A key pressed and released (Escape by default)."""
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code or key,
                                                 "windowsVirtualKeyCode": keycode})

    def set_page_hidden(self, hidden):
        """What the page hears when its tab goes to the background and back."""
        flag = "true" if hidden else "false"
        self.evaluate(
            f"Object.defineProperty(document, 'hidden', {{configurable: true, get: () => {flag}}});"
            f"Object.defineProperty(document, 'visibilityState', {{configurable: true,"
            f" get: () => {flag} ? 'hidden' : 'visible'}});"
            "document.dispatchEvent(new Event('visibilitychange')); 1")

    def set_viewport(self, width, height, pixel_ratio):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": False})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def console_problems(self, levels=("error",)):
        """Console messages of these levels and uncaught exceptions seen so
        far, as text."""
        problems = []
        for method, p in self.events:
            if method == "Runtime.exceptionThrown":
                problems.append("exception: " + json.dumps(p.get("exceptionDetails", {}))[:400])
            elif method == "Runtime.consoleAPICalled" and p.get("type") in (*levels, "assert"):
                problems.append(f"console.{p.get('type')}: " + " ".join(
                    str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
            elif method == "Log.entryAdded" and p.get("entry", {}).get("level") in levels:
                e = p["entry"]
                problems.append(f"log {e.get('level')}: {e.get('text')} {e.get('url', '')}")
        return problems

    def console_lines(self):
        return [" ".join(str(a.get("value", "")) for a in p.get("args", []))
                for m, p in self.events if m == "Runtime.consoleAPICalled"]

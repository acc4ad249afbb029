#!/usr/bin/env python3
"""The game in a real X window on a private Xvfb display, played as a person
would with xdotool: through the opening screens with machine-fast clicks to
level 1, where the pointer must be hidden and kept in the window; back to the
pause screen, where it must show; a screenshot with F12; a smaller window; a
close request; status 0 and the window's size remembered.

usage: window_smoke.py GLOAMBY OUT_DIR     (status 77: skipped, no Xvfb)
"""
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import time

SKIP = 77


def fail(why):
    print("window smoke test: FAILED: " + why, flush=True)
    sys.exit(1)


def wait_for(what, check, seconds=20.0, step=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    fail("timed out waiting for " + what)


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 16)]


class X:
    """The few Xlib calls xdotool has no command for: the pointer's picture
    (hidden or not) and a polite close request."""

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xfixes = ctypes.CDLL("libXfixes.so.3")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XInternAtom.restype = ctypes.c_ulong
        self.xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.c_long, ctypes.c_void_p]
        self.xlib.XFlush.argtypes = [ctypes.c_void_p]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
        self.xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.dpy = self.xlib.XOpenDisplay(display.encode())
        if not self.dpy:
            fail("cannot open display " + display)

    def pointer_visible(self):
        img = self.xfixes.XFixesGetCursorImage(self.dpy)
        if not img:
            fail("XFixesGetCursorImage failed")
        c = img.contents
        visible = any((c.pixels[i] >> 24) & 0xFF for i in range(c.width * c.height))
        self.xlib.XFree(img)
        return visible

    def close_window(self, window):
        e = XClientMessageEvent()
        e.type = 33  # ClientMessage
        e.send_event = 1
        e.display = self.dpy
        e.window = window
        e.message_type = self.xlib.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        e.format = 32
        e.data[0] = self.xlib.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        e.data[1] = 0  # CurrentTime
        self.xlib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(e))
        self.xlib.XFlush(self.dpy)

    def close(self):
        self.xlib.XCloseDisplay(self.dpy)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


class Session:
    def __init__(self, game, out):
        self.out = out
        self.xvfb = None
        self.game = None
        self.env = None
        self.game_game = game

    def start_display(self):
        """A display number of its own: GLOAMBY_XVFB_DISPLAY when set, else
        the first free one from a high range that people rarely use."""
        wanted = os.environ.get("GLOAMBY_XVFB_DISPLAY")
        numbers = [int(wanted)] if wanted else range(140 + os.getpid() % 50, 240)
        for n in numbers:
            if os.path.exists("/tmp/.X%d-lock" % n):
                continue
            self.xvfb = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = "/tmp/.X11-unix/X%d" % n
            end = time.monotonic() + 10
            while time.monotonic() < end and self.xvfb.poll() is None and not os.path.exists(socket):
                time.sleep(0.05)
            if self.xvfb.poll() is None and os.path.exists(socket):
                self.display = ":%d" % n
                break
            self.xvfb.kill()
            self.xvfb.wait()
            self.xvfb = None
        if not self.xvfb:
            fail("no display number was free for Xvfb")
        home = os.path.join(self.out, "home")
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        self.data = os.path.join(home, "Gloamby", "Gloamby")
        self.env = dict(os.environ, DISPLAY=self.display, XDG_DATA_HOME=home,
                        SDL_AUDIODRIVER="dummy", GLOAMBY_TRACE_STATES="1")
        self.env.pop("SDL_VIDEODRIVER", None)

    def xdo(self, *args):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                           timeout=30)
        if r.returncode != 0:
            fail("xdotool " + " ".join(args) + ": " + r.stderr.strip())
        return r.stdout.strip()

    def start_game(self):
        self.log = open(os.path.join(self.out, "gloamby.out"), "w+")
        self.game = subprocess.Popen([self.game_game], env=self.env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        # The window may be made again when the renderer starts: wait until
        # one window has stood for a second, then give it the focus and the
        # pointer, as a person arriving at it would.
        first = wait_for("the game's window", self.find_window)
        while True:
            time.sleep(1.0)
            again = self.find_window()
            if again == first:
                break
            first = again
        self.window = first
        self.xdo("windowfocus", "--sync", self.window)
        self.xdo("mousemove", "--window", self.window, "512", "384")
        time.sleep(0.5)

    def find_window(self):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Gloamby The Starfish"],
                           env=self.env, capture_output=True, text=True)
        ids = r.stdout.split()
        return ids[0] if len(ids) == 1 else None

    def geometry(self):
        g = self.xdo("getwindowgeometry", "--shell", self.window)
        d = dict(line.split("=", 1) for line in g.splitlines())
        return int(d["X"]), int(d["Y"]), int(d["WIDTH"]), int(d["HEIGHT"])

    # The picture's pixel (px, py), at the window's current scale.
    def click(self, px, py):
        _, _, w, h = self.geometry()
        scale = min(w / 1024.0, h / 768.0)
        x = int((w - 1024 * scale) / 2 + px * scale)
        y = int((h - 768 * scale) / 2 + py * scale)
        # Press and release with no delay: a click no pass can see held.
        self.xdo("mousemove", "--window", self.window, str(x), str(y),
                 "mousedown", "1", "mouseup", "1")

    def pointer(self):
        d = dict(line.split("=", 1) for line in
                 self.xdo("getmouselocation", "--shell").splitlines())
        return int(d["X"]), int(d["Y"])

    def captured(self, x11):
        """Hidden, and kept inside the window when pushed out of it."""
        if x11.pointer_visible():
            return False
        wx, wy, w, h = self.geometry()
        self.xdo("mousemove", "5", "5")
        px, py = self.pointer()
        return wx <= px < wx + w and wy <= py < wy + h

    def output(self):
        with open(self.log.name) as f:
            return f.read()

    # The screens the game has shown, in order ("state N" lines).
    def states(self):
        return [int(l.split()[1]) for l in self.output().splitlines() if l.startswith("state ")]

    def wait_state(self, state, seconds=60):
        wait_for("state %d" % state, lambda: self.states() and self.states()[-1] == state,
                 seconds=seconds)

    def screenshots(self):
        d = os.path.join(self.data, "screenshots")
        return sorted(os.listdir(d)) if os.path.isdir(d) else []

    def stop(self):
        # Xvfb removes its lock file when asked to end, not when killed.
        for p in (self.game, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


def play(s, x11):
    new_game = (512, 320)  # the "New Game" button; "Level 1" is at the same place
    # Each opening picture is skipped by one click, and the second one's click
    # shows the main menu and nothing else (not what lies under the pointer).
    # (A busy machine may let an opening picture's own time run out first.)
    wait_for("the first screen", s.states)
    while s.states()[-1] in (0, 1):
        on = s.states()[-1]
        count = len(s.states())
        s.click(*new_game)
        wait_for("the click on screen %d" % on, lambda: len(s.states()) > count)
    time.sleep(1.0)
    if s.states()[-1] != 2 or s.states().count(2) != 1:
        fail("the last opening click should show the main menu alone: states %s" % s.states())
    if not x11.pointer_visible():
        fail("the pointer is hidden on the main menu")
    # One click on "New Game": the level choice, and not "Level 1" under it.
    s.click(*new_game)
    s.wait_state(13)
    time.sleep(1.0)
    if s.states()[-3:] != [1, 2, 13]:
        fail("each click should change the screen once: states %s" % s.states())
    if s.captured(x11):
        fail("the mouse is captured on the level choice")
    s.click(*new_game)
    s.wait_state(8)
    wait_for("the mouse captured in level 1", lambda: s.captured(x11), seconds=60, step=0.3)
    print("level 1: pointer hidden and kept in the window", flush=True)

    # Escape pauses: the pointer is back, where the game's cursor is.
    s.xdo("key", "Escape")
    s.wait_state(12)
    wait_for("the pointer shown on the pause screen", x11.pointer_visible)
    s.xdo("key", "Escape")
    s.wait_state(8)
    wait_for("the mouse captured again", lambda: s.captured(x11), step=0.3)

    # F12: a PNG of the picture, announced on standard output.
    s.xdo("key", "F12")
    shots = wait_for("a screenshot", s.screenshots)
    path = os.path.join(s.data, "screenshots", shots[0])
    wait_for("the screenshot announced", lambda: "screenshot: " + path in s.output())
    if png_size(path) != (1024, 768):
        fail("the screenshot is %dx%d" % png_size(path))
    print("F12 wrote " + shots[0], flush=True)

    # A smaller window shows the whole picture smaller; a screenshot is
    # still the picture at 1024 x 768.
    s.xdo("key", "Escape")
    s.wait_state(12)
    s.xdo("windowsize", s.window, "800", "600")
    wait_for("the window resized", lambda: s.geometry()[2:] == (800, 600))
    time.sleep(1.1)  # the next screenshot gets a name of its own second
    s.xdo("key", "F12")
    wait_for("a second screenshot", lambda: len(s.screenshots()) == 2)
    second = os.path.join(s.data, "screenshots", s.screenshots()[1])
    wait_for("the second screenshot written", lambda: os.path.getsize(second) > 0)
    if png_size(second) != (1024, 768):
        fail("the screenshot of the small window is %dx%d" % png_size(second))

    # Full screen and back (a desktop's window manager carries it out; the
    # bare display may not): the window's own size is what is remembered.
    s.xdo("key", "F11")
    time.sleep(1.0)
    s.xdo("key", "F11")
    time.sleep(1.0)

    x11.close_window(int(s.window))
    try:
        status = s.game.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("the game did not close")
    if status != 0:
        fail("the game closed with status %d" % status)
    remembered = open(os.path.join(s.data, "display.txt")).read()
    if remembered != "width 800\nheight 600\nfullscreen 0\n":
        fail("display.txt says " + repr(remembered))
    print("closed with status 0; display.txt remembers 800 x 600", flush=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if not shutil.which("Xvfb"):
        print("window smoke test: SKIPPED: Xvfb is not installed (scripts/install-deps.sh)")
        return SKIP
    if not shutil.which("xdotool"):
        fail("xdotool is not installed (scripts/install-deps.sh installs it)")
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    s = Session(os.path.abspath(sys.argv[1]), out)
    try:
        s.start_display()
        x11 = X(s.display)
        s.start_game()
        play(s, x11)
        x11.close()
    finally:
        s.stop()
    print("window smoke test: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

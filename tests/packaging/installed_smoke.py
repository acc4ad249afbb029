#!/usr/bin/env python3
"""The installed game, started from "/" as a menu would start it, on a private
X server: its window (found by the application id as its class) shows the
first opening screen, and closing the window ends the game with status 0.
With --no-data, the executable alone shows where it looked for its data.

  installed_smoke.py PREFIX APP_ID
  installed_smoke.py --no-data PREFIX

Needs only Python and the X library the game itself links; exits 77 (CTest's
skip) with a message when Xvfb is not installed."""

import ctypes
import ctypes.util
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
# Pictures are compared on every 4th pixel of every 4th row: plenty to tell
# one screen from another, and quick in plain Python.
STEP = 4


def fail(text):
    print("installed_smoke: " + text, file=sys.stderr)
    sys.exit(1)


# ------------------------------------------------------------------ PNG
def read_png(path):
    """(width, height, rows) of an 8-bit RGB or RGBA PNG: every STEPth pixel of
    every STEPth row, as RGB bytes (alpha dropped)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is not a PNG" % path)
    pos, idat = 8, []
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                fail("%s: only 8-bit RGB(A) PNGs without interlace are read" % path)
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
    raw, stride = zlib.decompress(b"".join(idat)), w * bpp
    prev, rows = bytearray(stride), []
    for y in range(h):
        start = y * (stride + 1)
        f, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(f, line, prev, bpp)
        if y % STEP == 0:
            rows.append(bytes(b for i, b in enumerate(line) if i % (STEP * bpp) < 3))
        prev = line
    return w, h, rows


def unfilter(f, line, prev, bpp):
    """Undoes one row's PNG filter in place (a = left, b = up, c = up-left)."""
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        if f == 1:
            line[i] = (line[i] + a) & 255
        elif f == 2:
            line[i] = (line[i] + b) & 255
        elif f == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


# ------------------------------------------------------------------ X11
class XClassHint(ctypes.Structure):
    # Kept as raw pointers: they are freed with XFree.
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_void_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]  # XEvent is 24 longs


class X:
    """The few Xlib calls the check needs, through ctypes."""

    def __init__(self, display):
        lib = ctypes.util.find_library("X11")
        if not lib:
            fail("libX11 not found")
        x = self.x = ctypes.CDLL(lib)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XClassHint)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XClientMessageEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWMName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XTextProperty)]
        # A window that goes away between two calls raises an X error, which
        # by default ends the process: note it instead.
        self.errors = 0
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

        def on_error(_dpy, _event):
            self.errors += 1
            return 0
        self._handler = handler_type(on_error)
        x.XSetErrorHandler(self._handler)
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            fail("cannot open the X display %s" % display)

    def top_level(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.x.XDefaultRootWindow(self.dpy), ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
            return []
        windows = [children[i] for i in range(n.value)]
        if children:
            self.x.XFree(children)
        return windows

    def windows_of_class(self, wanted):
        """Top-level windows whose WM_CLASS class is `wanted`."""
        found = []
        for w in self.top_level():
            hint = XClassHint()
            if self.x.XGetClassHint(self.dpy, w, ctypes.byref(hint)):
                if hint.res_class and ctypes.string_at(hint.res_class).decode() == wanted:
                    found.append(w)
                self.x.XFree(hint.res_name)
                self.x.XFree(hint.res_class)
        return found

    def windows_named(self, wanted):
        """Top-level windows whose title (WM_NAME) is `wanted`."""
        found = []
        for w in self.top_level():
            # XGetWMName, not XFetchName: SDL writes the title as UTF-8,
            # which XFetchName does not return.
            name = XTextProperty()
            if self.x.XGetWMName(self.dpy, w, ctypes.byref(name)) and name.value:
                text = ctypes.string_at(name.value, name.nitems).decode(errors="replace")
                if text == wanted:
                    found.append(w)
                self.x.XFree(name.value)
        return found

    def capture(self, window, w, h):
        """The window's w x h top-left pixels, every STEPth of every STEPth
        row, as rows of RGB bytes; None when the window cannot be read."""
        self.errors = 0
        img = self.x.XGetImage(self.dpy, window, 0, 0, w, h, ~0 & 0xFFFFFFFFFFFFFFFF, 2)
        if not img or self.errors:
            return None
        im = img.contents
        if im.bits_per_pixel != 32 or im.byte_order != 0:
            self.x.XDestroyImage(img)
            fail("expected a 32-bit little-endian picture, got %d bits, order %d"
                 % (im.bits_per_pixel, im.byte_order))
        raw = ctypes.string_at(im.data, im.bytes_per_line * h)
        shifts = [mask_shift(m) for m in (im.red_mask, im.green_mask, im.blue_mask)]
        rows = []
        for y in range(0, h, STEP):
            words = struct.unpack_from("<%dI" % w, raw, y * im.bytes_per_line)[::STEP]
            rows.append(bytes(((p >> s) & 255) for p in words for s in shifts))
        self.x.XDestroyImage(img)
        return rows

    def close(self, window):
        """What a window manager does for the close button: WM_DELETE_WINDOW."""
        ev = XClientMessageEvent()
        ev.type = 33  # ClientMessage
        ev.window = window
        ev.message_type = self.x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        ev.format = 32
        ev.l[0] = self.x.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        self.x.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(ev))
        self.x.XFlush(self.dpy)


def mask_shift(mask):
    s = 0
    while mask and not mask & 1:
        mask >>= 1
        s += 1
    return s


def difference(a, b):
    """Mean absolute difference, per channel, of two pictures of the same size."""
    total = count = 0
    for ra, rb in zip(a, b):
        total += sum(abs(p - q) for p, q in zip(ra, rb))
        count += len(ra)
    return total / max(count, 1)


# ------------------------------------------------------------------ the run
def start_xvfb():
    if not shutil.which("Xvfb"):
        print("installed_smoke: SKIPPED: Xvfb is not installed (scripts/install-deps.sh installs it)")
        sys.exit(SKIP)
    # -displayfd: the server picks a free display number and writes it here,
    # so parallel tests and other users of the machine never collide.
    rfd, wfd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[wfd],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    number = b""
    with os.fdopen(rfd, "rb") as r:
        while not number.endswith(b"\n"):
            c = r.read(1)
            if not c:
                server.kill()
                fail("Xvfb did not start")
            number += c
    return server, ":" + number.decode().strip()


class Session:
    """A private X server, a private home, and the game started from "/"."""

    def __init__(self, game):
        self.server, self.display = start_xvfb()
        self.home = tempfile.mkdtemp(prefix="gloamby-smoke-")
        env = dict(os.environ, DISPLAY=self.display, HOME=self.home,
                   XDG_DATA_HOME=os.path.join(self.home, "data"), SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(self.home, "output.txt"), "w+")
        self.proc = subprocess.Popen([game], cwd="/", env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.x = X(self.display)

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def wait_for(self, what, found, seconds=60, detail=lambda: ""):
        """Polls found() until it gives something; fails when the game ends first
        or the time is up (saying detail() and what the game printed)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            got = found()
            if got:
                return got
            if self.proc.poll() is not None:
                fail("the game ended with status %d before %s:\n%s"
                     % (self.proc.returncode, what, self.output()))
            time.sleep(0.1)
        fail("no %s within %d s%s:\n%s" % (what, seconds, detail(), self.output()))

    def close_and_wait(self, window):
        self.x.close(window)
        try:
            return self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the game did not end within 30 s of its window being closed")

    def end(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def first_screen(prefix, app_id):
    """The installed game shows its first opening screen and ends with 0 when closed."""
    game = os.path.join(prefix, "bin", "gloamby")
    logo = os.path.join(prefix, "share", "gloamby", "_Assets", "_art", "art_kxLogo.png")
    for f in (game, logo):
        if not os.path.exists(f):
            fail("%s is not installed" % f)
    lw, lh, want = read_png(logo)
    before = sorted(os.path.join(d, f) for d, _, fs in os.walk(prefix) for f in fs)
    s = Session(game)
    try:
        s.wait_for("window of class " + app_id, lambda: s.x.windows_of_class(app_id))
        closest, shown = [None], [None]

        def logo_shown():
            # Looked up each time: SDL may make the window anew for its
            # renderer, and the first one found is gone.
            for window in s.x.windows_of_class(app_id):
                got = s.x.capture(window, lw, lh)
                if got is None:
                    continue
                d = difference(got, want)
                closest[0] = d if closest[0] is None else min(closest[0], d)
                # Within a few levels of 255 on average: the logo as drawn,
                # not a blank or another screen.
                if d < 4.0:
                    shown[0] = window
            return shown[0]
        window = s.wait_for("first opening screen", logo_shown, seconds=30,
                            detail=lambda: " (closest mean difference %s)" % closest[0])
        code = s.close_and_wait(window)
        if code != 0:
            fail("the game ended with status %d when its window was closed:\n%s" % (code, s.output()))
    finally:
        s.end()
    after = sorted(os.path.join(d, f) for d, _, fs in os.walk(prefix) for f in fs)
    if after != before:
        fail("the game wrote into its installed tree: %s" % sorted(set(after) ^ set(before)))
    print("installed_smoke: the installed game showed the first opening screen and closed with 0")


def missing_data(prefix):
    """The executable alone, without its data: a message box (there is no
    terminal when started from a menu) and standard error name every place
    looked in, and the game ends with 1 when the box is closed."""
    bare = tempfile.mkdtemp(prefix="gloamby-bare-")
    try:
        os.makedirs(os.path.join(bare, "bin"))
        game = os.path.join(bare, "bin", "gloamby")
        shutil.copy(os.path.join(prefix, "bin", "gloamby"), game)
        s = Session(game)
        try:
            box = s.wait_for("a message box titled Gloamby",
                             lambda: next(iter(s.x.windows_named("Gloamby")), None), seconds=30)
            code = s.close_and_wait(box)
            text = s.output()
        finally:
            s.end()
    finally:
        shutil.rmtree(bare, ignore_errors=True)
    if code != 1:
        fail("the game without data ended with status %d:\n%s" % (code, text))
    for place in ("/", os.path.join(bare, "bin"), bare, os.path.join(bare, "share", "gloamby")):
        if "\n  %s\n" % place not in text:
            fail("the report does not name %s:\n%s" % (place, text))
    print("installed_smoke: without its data the game said where it looked, in a box, and ended with 1")


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--no-data":
        missing_data(os.path.abspath(args[1]))
    elif len(args) == 2:
        first_screen(os.path.abspath(args[0]), args[1])
    else:
        fail("usage: installed_smoke.py PREFIX APP_ID | installed_smoke.py --no-data PREFIX")


if __name__ == "__main__":
    main()

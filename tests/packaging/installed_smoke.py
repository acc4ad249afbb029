#!/usr/bin/env python3
"""The installed game, started from "/" as a menu would start it, on a private
X server: its window (found by the application id as its class) shows the
first opening screen, and closing the window ends the game with status 0.

  installed_smoke.py PREFIX APP_ID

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

    def windows_of_class(self, wanted):
        """Top-level windows whose WM_CLASS class is `wanted`."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.x.XDefaultRootWindow(self.dpy), ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
            return []
        found = []
        for i in range(n.value):
            hint = XClassHint()
            if self.x.XGetClassHint(self.dpy, children[i], ctypes.byref(hint)):
                if hint.res_class and ctypes.string_at(hint.res_class).decode() == wanted:
                    found.append(children[i])
                self.x.XFree(hint.res_name)
                self.x.XFree(hint.res_class)
        if children:
            self.x.XFree(children)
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


def main():
    if len(sys.argv) != 3:
        fail("usage: installed_smoke.py PREFIX APP_ID")
    prefix, app_id = os.path.abspath(sys.argv[1]), sys.argv[2]
    game = os.path.join(prefix, "bin", "gloamby")
    logo = os.path.join(prefix, "share", "gloamby", "_Assets", "_art", "art_kxLogo.png")
    for f in (game, logo):
        if not os.path.exists(f):
            fail("%s is not installed" % f)
    lw, lh, want = read_png(logo)
    before = sorted(os.path.join(d, f) for d, _, fs in os.walk(prefix) for f in fs)

    server, display = start_xvfb()
    home = tempfile.mkdtemp(prefix="gloamby-smoke-")
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    log = open(os.path.join(home, "output.txt"), "w+")
    proc = subprocess.Popen([game], cwd="/", env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        check(X(display), proc, app_id, lw, lh, want, log)
    finally:
        if proc.poll() is None:
            proc.kill()
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)
    after = sorted(os.path.join(d, f) for d, _, fs in os.walk(prefix) for f in fs)
    if after != before:
        fail("the game wrote into its installed tree: %s" % sorted(set(after) ^ set(before)))
    print("installed_smoke: the installed game showed the first opening screen and closed with 0")


def output(log):
    log.seek(0)
    return log.read()


def check(x, proc, app_id, lw, lh, want, log):
    deadline = time.monotonic() + 60
    window, best = None, None
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            fail("the game ended with status %d before showing its screen:\n%s"
                 % (proc.returncode, output(log)))
        windows = x.windows_of_class(app_id)
        window = windows[0] if windows else None
        got = x.capture(window, lw, lh) if window else None
        if got:
            best = difference(got, want) if best is None else min(best, difference(got, want))
            # Within a few levels of 255 on average: the logo as drawn, not a
            # blank or another screen.
            if best < 4.0:
                break
        time.sleep(0.1)
    else:
        if window is None:
            fail("no window of class %s appeared in 60 s:\n%s" % (app_id, output(log)))
        fail("the window never showed the first opening screen (closest mean difference %s)"
             % best)
    x.close(window)
    try:
        code = proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("the game did not end within 30 s of its window being closed")
    if code != 0:
        fail("the game ended with status %d when its window was closed:\n%s" % (code, output(log)))


if __name__ == "__main__":
    main()

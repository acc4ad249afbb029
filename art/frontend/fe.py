"""Drawing helpers of the front end: lettering, panels, buttons, the hero as the
menus show him, bubbles. Every function returns SVG text."""

import math
import os
import re
import sys

from svgkit import (INK, INK_SOFT, WATER_DEEP, WATER_MID, WATER_LIGHT, RAY, TEAL, TEAL_LIGHT,
                    ORANGE, ORANGE_LIGHT, PINK, PINK_LIGHT, CORAL, CREAM, YELLOW, GOLD, GOLD_DARK,
                    GREY, GREY_DARK, SAND, SAND_DARK, SAND_LIGHT, ROCK, ROCK_DARK, ROCK_LIGHT,
                    circle, doc, ellipse, group, lin, path, rad, rect, smooth_d, blob, fmt, mix)

HERE = os.path.dirname(os.path.abspath(__file__))
# Labels are set in the shipped face; let rsvg-convert find it even where the
# font package is not installed.
os.environ.setdefault("FONTCONFIG_FILE", os.path.join(HERE, "fonts.conf"))

sys.path.insert(0, os.path.join(HERE, "..", "world"))
import hero  # noqa: E402  (the world's hero: one look for him everywhere)

FONT = "Comfortaa"
HUD_PINK = "#f180c4"      # the colour of the game's live texts
DEEP = "#06223a"


# ---------------------------------------------------------------- lettering

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill=CREAM, anchor="middle", outline=INK, width=None, extra=""):
    """Bold lettering with a dark outline drawn under the fill (paint-order)."""
    w = width if width is not None else max(2.0, size * 0.11)
    stroke = ('stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
              % (outline, fmt(w))) if outline else ""
    return ('<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" '
            'text-anchor="%s" fill="%s" %s %s>%s</text>'
            % (fmt(x), fmt(y), FONT, fmt(size), anchor, fill, stroke, extra, esc(s)))


def lines(x, y, rows, size, gap=1.3, **kw):
    """Several centred lines; y is the baseline of the first."""
    return "".join(text(x, y + i * size * gap, r, size, **kw) for i, r in enumerate(rows))


def title(w, h, s, size, gid="tg", top=ORANGE_LIGHT, bottom=PINK, y=None, cx=None):
    """A heading: warm gradient letters, a thick outline and a soft drop shadow."""
    base = y if y is not None else h * 0.5 + size * 0.36
    cx = w / 2 if cx is None else cx
    return (lin(gid, [(0, "#fff0c8"), (0.45, top), (1, bottom)], 0, base - size, 0, base,
                units="userSpaceOnUse") +
            text(cx + 3, base + 4, s, size, fill=INK, outline=INK, width=size * 0.16,
                 extra='opacity="0.35"') +
            text(cx, base, s, size, fill="url(#%s)" % gid, width=size * 0.14))


# ---------------------------------------------------------------- panels

def panel(x, y, w, h, r=24, gid="pg", top=WATER_LIGHT, bottom=WATER_DEEP, opacity=0.92):
    """A rounded water-glass panel with a dark rim and a highlight along the top."""
    return (lin(gid, [(0, top), (1, bottom)]) +
            rect(x, y, w, h, rx=r, fill="url(#%s)" % gid, fill_opacity=opacity, stroke=INK,
                 stroke_width=3) +
            rect(x + 6, y + 6, w - 12, h - 12, rx=max(2, r - 6), fill="none", stroke=RAY,
                 stroke_opacity=0.35, stroke_width=2))


def bubbles(points, opacity=0.7):
    """Little air bubbles: a rim, a pale fill and a glint."""
    out = []
    for x, y, r in points:
        out.append(circle(x, y, r, fill=RAY, fill_opacity=0.18, stroke=RAY, stroke_opacity=opacity,
                          stroke_width=max(1.2, r * 0.18)))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", fill_opacity=opacity))
    return "".join(out)


# ---------------------------------------------------------------- the hero

_ID = re.compile(r'\bid="([^"]+)"')


def embed(svg, prefix, x, y, w, h, transform=None):
    """Puts a whole SVG document into a box, with its ids made unique."""
    ids = set(_ID.findall(svg))
    svg = _ID.sub(lambda m: 'id="%s%s"' % (prefix, m.group(1)), svg)
    svg = re.sub(r'url\(#([^)]+)\)',
                 lambda m: "url(#%s%s)" % (prefix if m.group(1) in ids else "", m.group(1)), svg)
    m = re.match(r"<svg\b([^>]*)>", svg)
    vb = re.search(r'viewBox="([^"]+)"', m.group(1)).group(1)
    inner = '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s">%s' % (
        fmt(x), fmt(y), fmt(w), fmt(h), vb, svg[m.end():])
    if transform:
        return '<g transform="%s">%s</g>' % (transform, inner)
    return inner


def gloamby(cx, cy, size, rot=0.0, prefix="h", face="happy"):
    """The hero about `size` pixels across, one arm up, turned by `rot` degrees.
    The skin image is the rest pose upside down, so it is flipped here."""
    sw = size
    sh = size * hero.SKIN_H / hero.SKIN_W
    ccx, ccy = hero.CENTRE
    # centre of the star inside the flipped skin box
    ox = cx - ccx / hero.SKIN_W * sw
    oy = cy - (hero.SKIN_H - ccy) / hero.SKIN_H * sh
    skin = embed(hero.skin(), prefix + "s", 0, 0, sw, sh,
                 transform="translate(%s %s) scale(1 -1)" % (fmt(ox), fmt(oy + sh)))
    fs = size * 0.36
    f = hero.face_happy(1.0) if face == "happy" else hero.face_hurt(0.6)
    facesvg = embed(f, prefix + "f", cx - fs / 2, cy - fs / 2 - size * 0.01, fs, fs)
    return '<g transform="rotate(%s %s %s)">%s%s</g>' % (fmt(rot), fmt(cx), fmt(cy), skin, facesvg)


def star_d(cx, cy, r_out, r_in, rot=-90.0, round_tip=0.22):
    """A five-armed star with rounded tips, for small marks (cursor, icons)."""
    pts = []
    for k in range(10):
        a = math.radians(rot + k * 36)
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return smooth_d(pts, tension=round_tip * 2)


# ---------------------------------------------------------------- buttons

BUTTON_W, BUTTON_H = 256, 64
ROUND_W = 64

LOOKS = {
    "normal": dict(top="#3fc1c0", bottom="#136a86", label=CREAM, rim=INK),
    "over": dict(top=ORANGE_LIGHT, bottom=PINK, label="#ffffff", rim=INK),
    "disabled": dict(top="#7d8aa0", bottom="#46536a", label="#b9c2cf", rim=INK_SOFT),
}


def _pill(w, h, look, gid="bg"):
    c = LOOKS[look]
    r = h / 2 - 4
    glow = ""
    if look == "over":
        glow = rect(2, 2, w - 4, h - 4, rx=r + 2, fill="none", stroke=YELLOW, stroke_opacity=0.55,
                    stroke_width=4)
    return (lin(gid, [(0, c["top"]), (1, c["bottom"])]) + glow +
            rect(4, 4, w - 8, h - 8, rx=r, fill="url(#%s)" % gid, stroke=c["rim"], stroke_width=3) +
            path("M%s 11 H%s" % (fmt(4 + r), fmt(w - 4 - r)), stroke="#ffffff", stroke_opacity=0.45,
                 stroke_width=4, stroke_linecap="round", fill="none"))


def button(label, look, lock=False):
    """A pill with its label; `lock` adds a padlock to the disabled look."""
    c = LOOKS[look]
    body = _pill(BUTTON_W, BUTTON_H, look)
    size = 27 if len(label) <= 10 else 24
    cx = BUTTON_W / 2
    if lock:
        cx += 14
        lx, ly = 44, 32
        body += (path("M%s %s v-6 a8 8 0 0 1 16 0 v6" % (fmt(lx - 8), fmt(ly - 2)), fill="none",
                      stroke=INK, stroke_width=3) +
                 rect(lx - 12, ly - 3, 24, 17, rx=3, fill=GREY, stroke=INK, stroke_width=2.5))
    body += text(cx, BUTTON_H / 2 + size * 0.36, label, size, fill=c["label"], width=4.5)
    return doc(BUTTON_W, BUTTON_H, body)


def round_button(symbol, look):
    """A round 64-pixel button with an arrow or a plus or minus sign."""
    c = LOOKS[look]
    s = ROUND_W
    body = lin("rg", [(0, c["top"]), (1, c["bottom"])])
    if look == "over":
        body += circle(s / 2, s / 2, s / 2 - 2, fill="none", stroke=YELLOW, stroke_opacity=0.55,
                       stroke_width=4)
    body += circle(s / 2, s / 2, s / 2 - 5, fill="url(#rg)", stroke=c["rim"], stroke_width=3)
    body += path("M20 17 Q32 11 44 17", fill="none", stroke="#ffffff", stroke_opacity=0.45,
                 stroke_width=3.5, stroke_linecap="round")
    mark = dict(fill=c["label"], stroke=INK, stroke_width=3, stroke_linejoin="round")
    if symbol == "right":
        body += path("M25 19 L45 32 L25 45 Z", **mark)
    elif symbol == "left":
        body += path("M39 19 L19 32 L39 45 Z", **mark)
    elif symbol == "plus":
        body += path("M27 18 h10 v9 h9 v10 h-9 v9 h-10 v-9 h-9 v-10 h9 Z", **mark)
    else:
        body += rect(18, 27, 28, 10, rx=2, **mark)
    return doc(s, s, body)


def invisible():
    return doc(8, 8, "")


# ---------------------------------------------------------------- speech bubbles

def speech_bubble(w, h, rows, size=22, trail="down-left", tint=CREAM, gid="sb"):
    """An air bubble of speech: a round glassy box with a trail of small bubbles
    leading towards the speaker instead of a pointed tail."""
    margin = 26
    bw, bh = w - 2 * margin, h - 2 * margin
    x0, y0 = margin, margin * 0.6
    body = lin(gid, [(0, "#ffffff"), (1, tint)])
    body += rect(x0, y0, bw, bh, rx=min(bh / 2, 40), fill="url(#%s)" % gid, stroke=INK,
                 stroke_width=3)
    body += path("M%s %s H%s" % (fmt(x0 + 30), fmt(y0 + 9), fmt(x0 + bw * 0.45)), stroke="#ffffff",
                 stroke_width=4, stroke_linecap="round", fill="none")
    tx = {"down-left": (x0 + 30, -1), "down-right": (x0 + bw - 30, 1)}[trail]
    yb = y0 + bh
    for i, r in enumerate((9, 6, 4)):
        cx = tx[0] - tx[1] * (i * 13 + 4)
        cy = yb + 8 + i * 11
        body += circle(cx, cy, r, fill="#ffffff", stroke=INK, stroke_width=2.5)
    first = y0 + bh / 2 - (len(rows) - 1) * size * 0.62 + size * 0.36
    body += lines(w / 2, first, rows, size, gap=1.24, fill=INK, outline=None)
    return doc(w, h, body)

"""The pictures of the front-end screens, each drawn at the size the game shows it."""

import math
import random

from svgkit import (INK, WATER_DEEP, WATER_MID, WATER_LIGHT, RAY, TEAL, TEAL_LIGHT, ORANGE,
                    ORANGE_LIGHT, PINK, PINK_LIGHT, CORAL, CREAM, YELLOW, GOLD, GOLD_DARK, SAND,
                    SAND_DARK, SAND_LIGHT, ROCK, ROCK_DARK, ROCK_LIGHT, ROCK_EDGE, HAZARD_PURPLE,
                    circle, doc, ellipse, group, lin, path, rad, rect, smooth_d, blob, fmt, mix,
                    outlined, blur, poly_d)
import fe
from fe import text, lines, title, panel, bubbles, gloamby

SCREEN_W, SCREEN_H = 1024, 768


# ---------------------------------------------------------------- backgrounds

def water_rays():
    """The deep water behind every menu, lit by slanting rays from the surface."""
    rng = random.Random(4)
    body = [lin("w", [(0, WATER_LIGHT), (0.45, WATER_MID), (1, fe.DEEP)]),
            lin("ray", [(0, RAY, 0.34), (1, RAY, 0.0)]),
            rect(0, 0, SCREEN_W, SCREEN_H, fill="url(#w)")]
    for i in range(9):
        x = 40 + i * 120 + rng.uniform(-30, 30)
        top_w = rng.uniform(30, 70)
        slant = 260 + rng.uniform(-40, 40)
        bottom_w = top_w * 3
        body.append(path("M%s 0 L%s 0 L%s %s L%s %s Z" % (
            fmt(x), fmt(x + top_w), fmt(x + top_w + slant + bottom_w), SCREEN_H,
            fmt(x + slant), SCREEN_H), fill="url(#ray)", opacity=rng.uniform(0.4, 0.9)))
    # the rippling surface far above
    for i in range(14):
        x = rng.uniform(0, SCREEN_W)
        body.append(ellipse(x, rng.uniform(4, 40), rng.uniform(40, 110), rng.uniform(4, 9),
                            fill=RAY, fill_opacity=0.12))
    return doc(SCREEN_W, SCREEN_H, *body)


def _weed(x, base, height, sway, colour, seed):
    rng = random.Random(seed)
    pts_l, pts_r = [], []
    n = 7
    for i in range(n + 1):
        t = i / n
        cx = x + math.sin(t * 3.0 + seed) * sway * t
        w = 9 * (1 - t) + 2
        pts_l.append((cx - w, base - height * t))
        pts_r.append((cx + w, base - height * t))
    pts = pts_l + pts_r[::-1]
    return outlined(smooth_d(pts, closed=True, tension=0.7), colour, width=2.5) + "".join(
        circle(pts_l[i][0] + 3, pts_l[i][1], 2.5 + rng.uniform(0, 1.5), fill=mix(colour, "#ffffff", 0.3))
        for i in range(1, n, 2))


def seabed():
    """The near seabed over the rays: sand, rocks and weed at the edges; the
    middle stays open for the menus."""
    body = [lin("sand", [(0, SAND_LIGHT), (1, SAND_DARK)]),
            lin("rock", [(0, ROCK_LIGHT), (1, ROCK_DARK)]),
            lin("haze", [(0, fe.DEEP, 0.0), (1, fe.DEEP, 0.35)])]
    body.append(rect(0, 500, SCREEN_W, 268, fill="url(#haze)"))
    # rocks at the sides
    body.append(outlined(smooth_d(blob(60, 640, 150, 190, n=10, wobble=0.1, seed=3)), "url(#rock)", 3))
    body.append(outlined(smooth_d(blob(990, 660, 150, 170, n=10, wobble=0.1, seed=8)), "url(#rock)", 3))
    body.append(outlined(smooth_d(blob(150, 720, 120, 60, n=9, wobble=0.12, seed=5)), "url(#rock)", 3))
    # weed in teal and one warm coral fan
    for x, h, s, seed in ((40, 330, 30, 1), (95, 260, -24, 2), (930, 300, 26, 3), (985, 360, -30, 4),
                          (880, 190, 18, 5)):
        body.append(_weed(x, 780, h, s, TEAL if seed % 2 else "#1f8f6f", seed))
    fan = []
    for i in range(7):
        a = math.radians(-150 + i * 20)
        fan.append(path("M860 740 Q%s %s %s %s" % (fmt(860 + math.cos(a) * 40), fmt(740 + math.sin(a) * 70),
                                                 fmt(860 + math.cos(a) * 80), fmt(740 + math.sin(a) * 110)),
                        fill="none", stroke=CORAL, stroke_width=7, stroke_linecap="round"))
    body.append(group(*fan))
    # the sand
    dune = [(-10, 730), (180, 712), (380, 728), (560, 716), (760, 732), (900, 718), (1040, 726),
            (1040, 790), (-10, 790)]
    body.append(outlined(smooth_d(dune, tension=0.6), "url(#sand)", 3))
    rng = random.Random(9)
    for _ in range(40):
        body.append(circle(rng.uniform(0, SCREEN_W), rng.uniform(738, 764), rng.uniform(1, 2.4),
                           fill=SAND_DARK, fill_opacity=0.6))
    body.append(bubbles([(120, 420, 8), (132, 380, 5), (112, 350, 4), (905, 300, 7), (915, 262, 4)]))
    return doc(SCREEN_W, SCREEN_H, *body)


def best_times_background():
    """Drawn at twice the screen's size behind the best-time table."""
    rng = random.Random(21)
    body = [rad("g", [(0, WATER_LIGHT), (0.7, WATER_MID), (1, fe.DEEP)], 0.5, 0.3, 0.8)]
    body.append(rect(0, 0, SCREEN_W, SCREEN_H, fill="url(#g)"))
    pts = [(rng.uniform(0, SCREEN_W), rng.uniform(0, SCREEN_H), rng.uniform(3, 14)) for _ in range(40)]
    body.append(bubbles(pts, opacity=0.35))
    return doc(SCREEN_W, SCREEN_H, *body)


# ---------------------------------------------------------------- splash logos

def emblem_logo():
    """The first splash: our emblem, a spiral shell in a ring, on deep water."""
    body = [rad("bg", [(0, WATER_MID), (1, "#020d18")], 0.5, 0.45, 0.75),
            rect(0, 0, SCREEN_W, SCREEN_H, fill="url(#bg)"),
            rad("ring", [(0, TEAL_LIGHT), (1, TEAL)]),
            lin("shell", [(0, "#ffe3c2"), (1, ORANGE)])]
    cx, cy = 512, 330
    body.append(circle(cx, cy, 170, fill="url(#ring)", stroke=INK, stroke_width=4))
    body.append(circle(cx, cy, 140, fill=fe.DEEP, stroke=INK, stroke_width=3))
    # a logarithmic spiral shell: r = a e^(b t)
    pts = []
    for i in range(0, 160):
        t = i / 159 * 3.2 * math.pi
        r = 9 * math.exp(0.205 * t)
        pts.append((cx + 10 + r * math.cos(t), cy + 6 + r * math.sin(t)))
    outer = [(cx + 10 + 9 * math.exp(0.205 * t) * 1.0 * math.cos(t),
              cy + 6 + 9 * math.exp(0.205 * t) * math.sin(t)) for t in
             [i / 60 * 2 * math.pi + 1.2 * math.pi for i in range(61)]]
    shell = (outlined(smooth_d(outer + [(cx + 10, cy + 6)], tension=0.5), "url(#shell)", 1.4) +
             path(smooth_d(pts, closed=False, tension=0.5), fill="none", stroke=INK, stroke_width=1.4,
                  stroke_linecap="round"))
    body.append(group(shell, transform="translate(%s %s) scale(2.3)" % (fmt(-1.3 * (cx + 10)), fmt(-1.3 * cy))))
    body.append(bubbles([(cx + 120, cy - 80, 10), (cx + 138, cy - 112, 6), (cx + 128, cy - 135, 4)]))
    body.append(text(cx, 590, "made under the sea", 44, fill=CREAM, width=6))
    body.append(text(cx, 640, "with free software", 30, fill=TEAL_LIGHT, width=5))
    return doc(SCREEN_W, SCREEN_H, *body)


def _angler(cx, cy):
    """A round, friendly anglerfish with its mouth open in a roar."""
    body = [lin("af", [(0, "#b06bd8"), (1, "#5b3a8f")]), rad("lamp", [(0, "#fffbe0"), (0.5, YELLOW), (1, YELLOW, 0)])]
    body.append(circle(cx + 120, cy - 150, 46, fill="url(#lamp)"))
    body.append(path("M%s %s Q%s %s %s %s" % (cx + 20, cy - 90, cx + 70, cy - 200, cx + 120, cy - 150),
                     fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"))
    body.append(circle(cx + 120, cy - 150, 14, fill=YELLOW, stroke=INK, stroke_width=3))
    # tail and fins
    body.append(outlined("M%s %s L%s %s L%s %s Z" % (cx - 120, cy, cx - 200, cy - 60, cx - 190, cy + 60),
                         "#7d4fb0", 3))
    body.append(outlined(smooth_d(blob(cx, cy, 135, 110, n=12, wobble=0.04, seed=2)), "url(#af)", 4))
    # the roaring mouth
    body.append(outlined("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        cx + 20, cy + 5, cx + 90, cy - 40, cx + 140, cy - 10, cx + 120, cy + 85, cx + 20, cy + 5),
        "#2a1233", 3.5))
    for i in range(5):
        x = cx + 50 + i * 18
        body.append(path("M%s %s l7 16 l7 -16 Z" % (x, cy - 22 + i * 3), fill=CREAM, stroke=INK,
                         stroke_width=1.6, stroke_linejoin="round"))
    body.append(ellipse(cx + 95, cy + 45, 22, 12, fill=PINK))
    # eye
    body.append(circle(cx + 10, cy - 45, 24, fill="#ffffff", stroke=INK, stroke_width=3))
    body.append(circle(cx + 18, cy - 42, 11, fill=INK))
    body.append(circle(cx + 13, cy - 48, 4, fill="#ffffff"))
    body.append(path("M%s %s q20 -16 44 -4" % (cx - 16, cy - 80), fill="none", stroke=INK, stroke_width=5,
                     stroke_linecap="round"))
    body.append(bubbles([(cx + 190, cy - 30, 12), (cx + 215, cy - 70, 8), (cx + 232, cy - 102, 5)]))
    return "".join(body)


def team_logo():
    w, h = 760, 460
    body = [_angler(330, 230)]
    body.append(title(w, h, "the Gloamby team", 58, y=430))
    return doc(w, h, *body)


# ---------------------------------------------------------------- titles

def main_logo():
    """The game's name with the hero leaning on the first letter."""
    w, h = 720, 256
    body = [bubbles([(640, 60, 10), (662, 30, 6), (676, 10, 4)]),
            title(w, h, "Gloamby", 132, y=190, cx=w / 2 + 55),
            text(w / 2 + 95, 244, "the starfish", 34, fill=TEAL_LIGHT, width=5),
            gloamby(74, 118, 140, rot=-14, prefix="lg")]
    return doc(w, h, *body)


def heading(s, w=600, h=140, size=84):
    return doc(w, h, bubbles([(w - 24, 26, 8), (w - 12, 52, 5)]), title(w, h, s, size))


def label(s, w=400, h=60, size=38, colour=TEAL_LIGHT):
    return doc(w, h, text(w / 2, h / 2 + size * 0.36, s, size, fill=colour, width=5))


def volume_bar(n):
    """n lit segments of ten, growing from left to right like a rising tide."""
    w, h = 400, 56
    body = [lin("on", [(0, ORANGE_LIGHT), (1, PINK)]), lin("off", [(0, "#1b4a66"), (1, "#0b2a40")])]
    body.append(rect(3, 3, w - 6, h - 6, rx=20, fill=fe.DEEP, fill_opacity=0.8, stroke=INK, stroke_width=3))
    seg_w, gap = 32, 5
    x = 14
    for i in range(10):
        sh = 14 + i * 2.2
        y = h / 2 - sh / 2
        fill = "url(#on)" if i < n else "url(#off)"
        body.append(rect(x, y, seg_w, sh, rx=6, fill=fill, stroke=INK, stroke_width=2.5))
        if i < n:
            body.append(rect(x + 5, y + 3, seg_w - 10, 3, rx=1.5, fill="#ffffff", fill_opacity=0.5))
        x += seg_w + gap
    return doc(w, h, *body)


def level_number(n):
    return label("Level %d" % n, w=300, h=64, size=46, colour=YELLOW)


def text_picture(rows, w=720, h=80, size=30, colour=CREAM, middle=None):
    # middle: the height the block of rows is centred on (default the
    # picture's middle); a picture can keep empty room under its rows.
    middle = h / 2 if middle is None else middle
    first = middle - (len(rows) - 1) * size * 0.65 + size * 0.36
    return doc(w, h, lines(w / 2, first, rows, size, gap=1.3, fill=colour, width=5))


# ---------------------------------------------------------------- credits

LIBRARIES = [
    ("SDL2", "zlib licence"),
    ("SDL2_image", "zlib licence"),
    ("SDL2_ttf", "zlib licence"),
    ("SDL2_mixer", "zlib licence"),
    ("Lua 5.4", "MIT licence"),
    ("GoogleTest", "BSD 3-clause licence"),
    ("Google Benchmark", "Apache licence 2.0"),
    ("librsvg", "LGPL 2.1 or later"),
    ("SoX", "GPL 2 or later"),
    ("LAME", "LGPL 2 or later"),
]

FONTS = [
    ("Comfortaa", "SIL Open Font Licence 1.1"),
    ("DSEG", "SIL Open Font Licence 1.1"),
]


def _credit_block(y, heading_text, rows, size=30):
    out = [text(300, y, heading_text, 34, fill=YELLOW, width=5)]
    for i, r in enumerate(rows):
        out.append(text(300, y + 48 + i * 42, r, size, fill=CREAM, width=4.5))
    return "".join(out), y + 48 + len(rows) * 42 + 40


def credits_scroll(page):
    w, h = 600, 1024
    out = []
    if page == 1:
        y = 70
        for head, rows in (("Game design", ["the Gloamby team"]),
                           ("Programming", ["the Gloamby team"]),
                           ("Physics of a soft starfish", ["the Gloamby team"]),
                           ("Art and animation", ["the Gloamby team"]),
                           ("Sound effects", ["the Gloamby team"]),
                           ("Levels and tutorial", ["the Gloamby team"]),
                           ("Testing", ["the Gloamby team", "and everyone who played"])):
            block, y = _credit_block(y, head, rows)
            out.append(block)
    else:
        y = 60
        out.append(text(300, y, "Built with free software", 34, fill=YELLOW, width=5))
        y += 58
        for name, lic in LIBRARIES:
            out.append(text(300, y, name, 30, fill=CREAM, width=4.5))
            out.append(text(300, y + 32, lic, 22, fill=TEAL_LIGHT, width=4))
            y += 68
        y += 20
        out.append(text(300, y, "Fonts", 34, fill=YELLOW, width=5))
        y += 52
        for name, lic in FONTS:
            out.append(text(300, y, name, 30, fill=CREAM, width=4.5))
            out.append(text(300, y + 32, lic, 22, fill=TEAL_LIGHT, width=4))
            y += 68
    # the last line's baseline plus its descenders must stay on the scroll
    assert y - 68 + 40 < h, "the credits run off the scroll"
    return doc(w, h, *out)


def thanks():
    w, h = 720, 260
    return doc(w, h, title(w, h, "Thanks for playing!", 66, y=90),
               gloamby(360, 180, 130, rot=-10, prefix="th"),
               bubbles([(460, 170, 10), (480, 140, 6), (490, 118, 4)]))


# ---------------------------------------------------------------- best times

def score_table():
    """The frame under the 60 row texts: ten stripes 44.5 pixels apart from
    y = 29 (the rows' tops), a badge behind each rank."""
    w, h = 560, 490
    body = [panel(0, 0, w, h, r=28, gid="tp", top="#1c6d92", bottom=fe.DEEP, opacity=0.85)]
    for i in range(10):
        y = 29 + math.floor(44.5 * i)
        if i % 2 == 0:
            body.append(rect(14, y - 2, w - 28, 44, rx=14, fill=RAY, fill_opacity=0.10))
        body.append(circle(48, y + 21, 19, fill=fe.DEEP, fill_opacity=0.7, stroke=GOLD if i == 0 else TEAL,
                           stroke_width=3))
    return doc(w, h, *body)


# ---------------------------------------------------------------- in-level pictures

def loading():
    w, h = 420, 140
    return doc(w, h, panel(2, 2, w - 4, h - 4, r=30), text(w / 2 + 30, 84, "Loading...", 46, width=6),
               gloamby(70, 70, 80, rot=20, prefix="ld"))


def paused():
    """The backdrop of the pause screen; its three buttons sit at +100, 0 and
    -100 from the centre, under the heading."""
    w, h = 480, 460
    return doc(w, h, panel(2, 2, w - 4, h - 4, r=36, opacity=0.9), text(w / 2, 74, "Paused", 58, width=7,
                                                                           fill=ORANGE_LIGHT))


def music_backdrop():
    """Behind the sliding song title: only the top part rises into view."""
    w, h = 640, 180
    notes = ""
    for x in (40, w - 40):
        notes += (path("M%s 40 V14 L%s 10 V36" % (x - 6, x + 12), fill="none", stroke=INK, stroke_width=3.5,
                       stroke_linejoin="round") +
                  ellipse(x - 11, 40, 7, 5.5, fill=YELLOW, stroke=INK, stroke_width=2.5) +
                  ellipse(x + 7, 36, 7, 5.5, fill=YELLOW, stroke=INK, stroke_width=2.5))
    return doc(w, h, panel(2, 2, w - 4, h + 40, r=34, top="#1c6d92", bottom=fe.DEEP, opacity=0.85), notes)

"""Still decorations placed by the level builders as textured quads (the quad
takes the picture's size), and the particle sprites (bubbles, background fish)."""

import math
import random

from svgkit import (INK, CREAM, PINK, PINK_LIGHT, ORANGE, ORANGE_LIGHT, CORAL, YELLOW, TEAL, TEAL_LIGHT,
                    ROCK, ROCK_DARK, ROCK_LIGHT, ROCK_EDGE, SAND, SAND_DARK, WOOD, WOOD_DARK, WOOD_LIGHT,
                    HAZARD_PURPLE_LIGHT, blur, circle, doc, ellipse, group, lin, rad, path, poly_d, rect,
                    smooth_d, outlined, blob, mix)


def _ribbon(pts, width_at, fill, edge=INK):
    """A tapering ribbon along a polyline; width_at(t) gives the half width."""
    left, right = [], []
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        a = pts[min(i + 1, n - 1)]
        b = pts[max(i - 1, 0)]
        dx, dy = a[0] - b[0], a[1] - b[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d, dx / d
        w = width_at(i / float(n - 1))
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return outlined(smooth_d(left + right[::-1], tension=0.5), fill)


def kelp(h=256, seed=1):
    W = 80
    rnd = random.Random(seed)
    parts = [lin("k", [(0, TEAL_LIGHT), (1, "#1f7a6a")])]
    stem = [(40 + 10 * math.sin(i * 0.6 + seed), h - 4 - i * (h - 16) / 12.0) for i in range(13)]
    parts.append(path(smooth_d(stem, closed=False), fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
    parts.append(path(smooth_d(stem, closed=False), fill="none", stroke="#2e8b6e", stroke_width=3,
                      stroke_linecap="round"))
    for i in range(1, 12):
        x, y = stem[i]
        side = 1 if i % 2 else -1
        ln = rnd.uniform(18, 30)
        leaf = [(x, y), (x + side * ln * 0.5, y - 10), (x + side * ln, y - 4 - rnd.uniform(0, 8))]
        parts.append(_ribbon(leaf, lambda t: 5 * math.sin(math.pi * min(t, 0.98)) + 0.5, "url(#k)"))
        if i % 3 == 0:
            parts.append(circle(x + side * 3, y - 4, 4, fill=YELLOW, stroke=INK, stroke_width=1.5))
    return doc(W, h, *parts)


def seagrass(seed=2):
    W, H = 128, 72
    rnd = random.Random(seed)
    parts = []
    for i in range(14):
        x = 10 + i * 8 + rnd.uniform(-3, 3)
        h = rnd.uniform(30, 66)
        lean = rnd.uniform(-14, 14)
        d = "M%g %g Q%g %g %g %g" % (x, H, x + lean * 0.2, H - h * 0.6, x + lean, H - h)
        parts.append(path(d, fill="none", stroke=INK, stroke_width=5.5, stroke_linecap="round"))
        parts.append(path(d, fill="none", stroke=rnd.choice((TEAL, TEAL_LIGHT, "#3fae7a")), stroke_width=3,
                          stroke_linecap="round"))
    return doc(W, H, *parts)


def coral_branch(seed=3, colour=CORAL):
    W, H = 128, 128
    rnd = random.Random(seed)
    strokes = []

    def branch(x, y, ang, ln, depth):
        x2, y2 = x + math.cos(ang) * ln, y + math.sin(ang) * ln
        strokes.append((x, y, x2, y2, 3 + depth * 2.2))
        if depth > 0:
            for da in (-0.5, 0.45):
                branch(x2, y2, ang + da + rnd.uniform(-0.15, 0.15), ln * 0.72, depth - 1)
    branch(64, 126, -math.pi / 2, 38, 3)
    parts = []
    for x, y, x2, y2, w in strokes:
        parts.append(path("M%g %g L%g %g" % (x, y, x2, y2), stroke=INK, stroke_width=w + 4, stroke_linecap="round"))
    for x, y, x2, y2, w in strokes:
        parts.append(path("M%g %g L%g %g" % (x, y, x2, y2), stroke=colour, stroke_width=w, stroke_linecap="round"))
    for x, y, x2, y2, w in strokes:
        parts.append(path("M%g %g L%g %g" % (x - 1, y, x2 - 1, y2), stroke="#ffffff", stroke_opacity=0.25,
                          stroke_width=max(1, w * 0.3), stroke_linecap="round"))
    return doc(W, H, *parts)


def coral_fan(seed=4):
    W, H = 128, 112
    rnd = random.Random(seed)
    parts = [rad("f", [(0, "#ffd0e0"), (1, PINK)], cx=0.5, cy=1.0, r=1.0)]
    fan = [(64, 108), (14, 70), (10, 34), (34, 8), (64, 4), (94, 8), (118, 34), (114, 70)]
    parts.append(outlined(smooth_d(fan, tension=0.6), "url(#f)"))
    for i in range(9):
        a = math.pi + math.pi * (i + 0.5) / 9
        parts.append(path("M64 106 Q%g %g %g %g" % (64 + math.cos(a) * 30, 106 + math.sin(a) * 50,
                                                   64 + math.cos(a) * 52, 100 + math.sin(a) * 90),
                          fill="none", stroke="#d64f7a", stroke_width=2))
    for i in range(20):
        parts.append(circle(rnd.uniform(24, 104), rnd.uniform(16, 80), 1.6, fill="#ffffff", fill_opacity=0.6))
    parts.append(outlined("M58 112 L60 96 H68 L70 112 Z", "#b03a5e", width=2))
    return doc(W, H, *parts)


def coral_brain():
    W, H = 112, 72
    parts = [rad("b", [(0, "#ffe09a"), (1, ORANGE)], cx=0.4, cy=0.3, r=0.8)]
    parts.append(outlined("M6 70 Q4 20 56 10 Q108 20 106 70 Z", "url(#b)"))
    for i in range(5):
        y = 22 + i * 10
        w = 40 - abs(2 - i) * 6
        parts.append(path("M%g %g q6 -6 12 0 t12 0 t12 0 t12 0 t12 0 t12 0" % (56 - w, y), fill="none",
                          stroke="#c4621f", stroke_width=2.2, stroke_linecap="round"))
    return doc(W, H, *parts)


def rock(w, h, seed):
    parts = [lin("r", [(0, ROCK_LIGHT), (1, ROCK_DARK)])]
    pts = blob(w / 2.0, h * 0.58, w * 0.46, h * 0.42, n=9, wobble=0.1, seed=seed)
    pts = [(x, min(y, h - 3)) for x, y in pts]
    parts.append(outlined(smooth_d(pts, tension=0.7), "url(#r)", width=3))
    parts.append(path(smooth_d([(w * 0.25, h * 0.35), (w * 0.45, h * 0.25), (w * 0.6, h * 0.3)], closed=False),
                      fill="none", stroke=ROCK_EDGE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7))
    rnd = random.Random(seed)
    for i in range(4):
        parts.append(circle(rnd.uniform(w * 0.25, w * 0.75), rnd.uniform(h * 0.45, h * 0.8), rnd.uniform(2, 4),
                            fill=ROCK_DARK, fill_opacity=0.8))
    parts.append(path("M%g %g Q%g %g %g %g" % (w * 0.55, h * 0.2, w * 0.7, h * 0.1, w * 0.85, h * 0.3), fill="none",
                      stroke="#4fae86", stroke_width=5, stroke_linecap="round"))
    return doc(w, h, *parts)


def shell(kind):
    if kind == 0:
        W, H = 40, 32
        parts = [lin("s", [(0, CREAM), (1, PINK_LIGHT)]),
                 outlined("M20 30 L4 14 Q8 2 20 2 Q32 2 36 14 Z", "url(#s)", width=2)]
        for x in (10, 15, 20, 25, 30):
            parts.append(path("M20 29 L%g 5" % x, stroke="#d98a9a", stroke_width=1.4))
        parts.append(outlined("M14 30 H26 L24 26 H16 Z", PINK_LIGHT, width=1.5))
    else:
        W, H = 40, 32
        parts = [lin("s", [(0, "#ffe3c2"), (1, ORANGE_LIGHT)]),
                 outlined("M4 28 Q2 10 18 6 Q34 4 36 20 Q30 30 4 28 Z", "url(#s)", width=2),
                 path("M10 24 Q12 14 20 12 Q28 12 28 20 Q24 24 18 22", fill="none", stroke="#c9773a", stroke_width=1.8)]
    return doc(W, H, *parts)


def anemone(seed=5):
    W, H = 80, 72
    rnd = random.Random(seed)
    parts = [lin("a", [(0, "#ffb0c8"), (1, "#e0567f")])]
    for i in range(15):
        a = math.pi + math.pi * (i + 0.5) / 15
        x0 = 40 + math.cos(a) * 12
        tip = (40 + math.cos(a) * 36 + rnd.uniform(-3, 3), 46 + math.sin(a) * 40)
        d = "M%g 46 Q%g %g %g %g" % (x0, x0 + math.cos(a) * 8, 30, tip[0], tip[1])
        parts.append(path(d, fill="none", stroke=INK, stroke_width=7, stroke_linecap="round"))
        parts.append(path(d, fill="none", stroke=PINK_LIGHT if i % 2 else "#ff8fb0", stroke_width=4,
                          stroke_linecap="round"))
        parts.append(circle(tip[0], tip[1], 2.2, fill=CREAM))
    parts.append(outlined("M22 70 Q20 46 40 44 Q60 46 58 70 Z", "url(#a)"))
    return doc(W, H, *parts)


def rope(h=256):
    """A hanging rope, its twist repeating every 16 px so it may be stretched or stacked."""
    W = 24
    parts = [rect(7, -2, 10, h + 4, fill=WOOD_LIGHT, stroke=INK, stroke_width=2.5)]
    for y in range(-8, h + 8, 8):
        parts.append(path("M7.5 %g L16.5 %g" % (y + 8, y), stroke=WOOD_DARK, stroke_width=2))
    parts.append(rect(9, -2, 2, h + 4, fill="#ffffff", fill_opacity=0.2))
    return doc(W, h, *parts)


# ---------------------------------------------------------------- particles

def bubble(soft=False):
    W = 32
    parts = [rad("b", [(0, "#ffffff", 0.05), (0.75, "#bfefff", 0.25), (1, "#ffffff", 0.85)])]
    parts.append(circle(16, 16, 14, fill="url(#b)", stroke="#e8fbff", stroke_width=1.8 if not soft else 1.2,
                        stroke_opacity=0.9))
    parts.append(ellipse(11, 10, 4.5, 3, fill="#ffffff", fill_opacity=0.85, transform="rotate(-35 11 10)"))
    if not soft:
        parts.append(circle(21, 22, 1.6, fill="#ffffff", fill_opacity=0.6))
    return doc(W, W, *parts)


FISH2 = {"blue": "#4aa8ff", "green": "#5fd39a", "orange": ORANGE, "purple": "#a87ae8", "white": "#eef4ff",
         "yellow": YELLOW}
FISH3 = {"grey": "#9aa8b8", "pink": "#ff8fb0", "purple": "#b48ae0", "red": "#ff5a5f", "white": "#f4f8ff"}


def fish2(colour):
    """A round little reef fish facing right (+x), 53 x 40."""
    c = FISH2[colour]
    parts = [lin("f", [(0, mix(c, "#ffffff", 0.45)), (1, mix(c, "#000000", 0.25))])]
    parts.append(outlined("M12 20 L2 8 Q4 20 2 32 Z", mix(c, "#000000", 0.15), width=2))
    parts.append(outlined("M22 8 Q30 1 36 8 Z", mix(c, "#000000", 0.15), width=2))
    parts.append(outlined("M10 20 Q16 6 32 6 Q50 8 51 20 Q50 32 32 34 Q16 34 10 20 Z", "url(#f)", width=2.2))
    parts.append(path("M24 8 Q20 20 24 33", fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.6))
    parts.append(circle(41, 16, 4, fill="#ffffff", stroke=INK, stroke_width=1.5) + circle(42, 16.5, 2, fill=INK))
    parts.append(path("M46 24 q2 1.5 4 0", fill="none", stroke=INK, stroke_width=1.5, stroke_linecap="round"))
    return doc(53, 40, *parts)


def fish3(colour):
    """A slim darting fish facing right (+x), 39 x 27."""
    c = FISH3[colour]
    parts = [lin("f", [(0, mix(c, "#ffffff", 0.4)), (1, mix(c, "#000000", 0.25))])]
    parts.append(outlined("M9 13.5 L1.5 5 L4 13.5 L1.5 22 Z", mix(c, "#000000", 0.15), width=1.8))
    parts.append(outlined("M7 13.5 Q14 5 26 5.5 Q36 7 37.5 13.5 Q36 20 26 21.5 Q14 22 7 13.5 Z", "url(#f)", width=2))
    parts.append(path("M12 14 H30", stroke="#ffffff", stroke_width=2, stroke_opacity=0.55, stroke_linecap="round"))
    parts.append(circle(30.5, 11.5, 2.6, fill="#ffffff", stroke=INK, stroke_width=1.2) + circle(31.2, 11.8, 1.3, fill=INK))
    return doc(39, 27, *parts)

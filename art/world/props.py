"""Props: door, key, bobber, goal chest, vents and air tanks, the hazard block,
the health meter, the tutorial marker, the sign and the plain "green"."""

import math
import random

from svgkit import (INK, CREAM, PINK, PINK_LIGHT, ORANGE, ORANGE_LIGHT, RED_DARK, YELLOW, GOLD, GOLD_DARK,
                    WOOD, WOOD_DARK, WOOD_LIGHT, ROCK, ROCK_DARK, ROCK_LIGHT, ROCK_EDGE, TEAL, TEAL_LIGHT,
                    HAZARD_GREEN, HAZARD_GREEN_DARK, HAZARD_PURPLE, HAZARD_PURPLE_DARK, HAZARD_PURPLE_LIGHT,
                    GREY, GREY_DARK, CORAL, blur, circle, doc, ellipse, group, lin, rad, path, poly_d, rect,
                    smooth_d, outlined, rotate, mix)


# ---------------------------------------------------------------- door 104 x 196

def door():
    W, H = 104, 196
    parts = [lin("st", [(0, ROCK_LIGHT), (1, ROCK_DARK)], 0, 0, 1, 1), lin("wd", [(0, WOOD_LIGHT), (1, WOOD_DARK)])]
    parts.append(outlined("M4 194 V30 Q52 -6 100 30 V194 Z", "url(#st)", width=3))
    parts.append(outlined("M16 194 V38 Q52 10 88 38 V194 Z", "url(#wd)", width=2.5))
    for x in (34, 52, 70):
        parts.append(path("M%g %g V194" % (x, 26 if x == 52 else 30), stroke=WOOD_DARK, stroke_width=2.5))
    for y in (70, 150):
        parts.append(rect(14, y, 76, 12, fill=GREY_DARK, stroke=INK, stroke_width=2))
        for x in (22, 82):
            parts.append(circle(x, y + 6, 2.5, fill=GREY))
    parts.append(circle(52, 115, 13, fill=GOLD, stroke=INK, stroke_width=2.5))
    parts.append(path("M52 108 a4 4 0 1 1 0.1 0 Z M49.5 113 L48 124 H56 L54.5 113 Z", fill=INK))
    # stones of the frame
    for y in (40, 80, 120, 160):
        parts.append(path("M4 %g H16 M88 %g H100" % (y, y), stroke=INK, stroke_width=2))
    parts.append(path("M2 194 Q10 170 8 150 Q4 130 12 110", fill="none", stroke=TEAL, stroke_width=4,
                      stroke_linecap="round"))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- key 50 x 50, bobber 52 x 41

def key(glint):
    parts = [lin("k", [(0, "#fff2a8"), (0.5, GOLD), (1, GOLD_DARK)])]
    shape = [outlined("M18 21 H44 V27 H40 V33 H35 V27 H30 V31 H25 V27 H18 Z", "url(#k)", width=2.2),
             outlined("M4 24 a10 10 0 1 0 20 0 a10 10 0 1 0 -20 0 Z M9 24 a5 5 0 1 1 10 0 a5 5 0 1 1 -10 0 Z",
                      "url(#k)", width=2.2, fill_rule="evenodd")]
    parts.extend(shape)
    if glint > 0:
        x = 6 + 34 * glint
        parts.append(path("M%g 14 l2 6 l6 2 l-6 2 l-2 6 l-2 -6 l-6 -2 l6 -2 Z" % x, fill="#ffffff",
                          fill_opacity=1.0 - abs(glint - 0.5)))
    return doc(50, 50, *parts)


def bobber(attached, tilt):
    """A fishing float; while it holds the key a line runs down to the key
    (whose centre is below and to the right of the float)."""
    W, H = 52, 41
    parts = [lin("r", [(0, "#ff8a8a"), (1, RED_DARK)]), lin("w", [(0, "#ffffff"), (1, "#d8e4ee")])]
    if attached:
        parts.append(path("M27 30 Q36 38 52 41", fill="none", stroke=CREAM, stroke_width=1.6))
    body = [path("M26 3 V11", stroke=INK, stroke_width=3, stroke_linecap="round"),
            outlined("M12 19 A14 11 0 0 1 40 19 Z", "url(#r)", width=2.2),
            outlined("M12 19 A14 11 0 0 0 40 19 Z", "url(#w)", width=2.2),
            path("M12 19 H40", stroke=INK, stroke_width=2),
            ellipse(20, 14, 4, 2, fill="#ffffff", fill_opacity=0.6),
            circle(26, 3, 2.5, fill=YELLOW, stroke=INK, stroke_width=1.5)]
    parts.append('<g transform="rotate(%g 26 20)">%s</g>' % (tilt, "".join(body)))
    if not attached:
        parts.append(path("M6 33 q6 -3 12 0 M34 34 q6 -3 12 0", fill="none", stroke="#d6f2ff", stroke_width=1.4,
                          stroke_opacity=0.8))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- goal chest 305 x 200

def chest(open_amount, sparkle=0.0):
    """Closed, or open by `open_amount`: the lid swings up behind the box and
    the treasure inside lights up."""
    W, H = 305, 200
    cx = 152
    parts = [lin("wd", [(0, WOOD_LIGHT), (1, WOOD_DARK)]), lin("lid", [(0, "#c98a5c"), (1, WOOD)]),
             lin("inside", [(0, WOOD_DARK), (1, "#3a2416")]),
             rad("glow", [(0, "#fffbd0", 0.95), (0.5, GOLD, 0.5), (1, GOLD, 0)]), blur("b", 6)]
    parts.append(outlined("M10 196 Q40 170 90 172 H215 Q265 170 295 196 Z", "#e2c189", width=2.5))
    if open_amount > 0:
        top = 110 - 100 * open_amount
        parts.append(outlined("M50 110 L58 %g Q152 %g 246 %g L254 110 Z" % (top + 10, top - 14, top + 10),
                              "url(#inside)", width=3))
        parts.append(ellipse(cx, 104, 130 * open_amount, 60 * open_amount, fill="url(#glow)", filter="url(#b)"))
        parts.append(outlined("M62 112 Q100 %g 152 %g Q205 %g 243 112 Z"
                              % (100 - 14 * open_amount, 92 - 20 * open_amount, 100 - 14 * open_amount), GOLD,
                              width=2.5))
        rnd = random.Random(4)
        for i in range(int(10 * open_amount)):
            x, y = rnd.uniform(80, 225), rnd.uniform(96, 110) - 10 * open_amount
            parts.append(circle(x, y, 7, fill=YELLOW, stroke=GOLD_DARK, stroke_width=2))
        parts.append(path("M120 %g l8 -14 l8 14 Z" % (96 - 14 * open_amount), fill=PINK, stroke=INK, stroke_width=2))
        parts.append(circle(185, 94 - 12 * open_amount, 9, fill="#e8f6ff", stroke=INK, stroke_width=2))
    parts.append(outlined("M50 110 H255 V180 Q152 192 50 180 Z", "url(#wd)", width=3))
    for x in (50, 240):
        parts.append(rect(x, 110, 15, 72, fill=GOLD_DARK, stroke=INK, stroke_width=2))
    parts.append(path("M52 140 H253", stroke=WOOD_DARK, stroke_width=3))
    if open_amount == 0:
        parts.append(outlined("M48 110 Q48 60 152 52 Q256 60 256 110 Z", "url(#lid)", width=3))
        parts.append(path("M60 80 Q152 60 244 80", fill="none", stroke=GOLD_DARK, stroke_width=5))
        parts.append(rect(140, 98, 24, 28, rx=4, fill=GOLD, stroke=INK, stroke_width=2.5))
        parts.append(circle(152, 109, 3.5, fill=INK))
    if sparkle > 0:
        for i, (x, y) in enumerate(((90, 70), (200, 60), (150, 40), (240, 90))):
            k = 5 + 6 * math.sin((sparkle + i * 0.25) * math.pi) ** 2
            parts.append(path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z"
                              % (x, y - k, x, y, x + k, y, x, y, x, y + k, x, y, x - k, y, x, y, x, y - k),
                              fill="#ffffff"))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- vents

def vent(vertical, phase):
    """A translucent current: light streaks drifting along the jet. The sprite
    is stretched over the jet's box, so it stays soft and free of outlines."""
    W, H = (128, 256) if vertical else (256, 128)
    rnd = random.Random(11)
    parts = [blur("s", 2.5), lin("fade", [(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)],
                                  *((0, 0, 1, 0) if vertical else (0, 0, 0, 1)))]
    parts.append('<defs><mask id="m"><rect width="%d" height="%d" fill="url(#fade)"/></mask></defs>' % (W, H))
    streaks = []
    L = H if vertical else W
    for i in range(14):
        across = rnd.uniform(0.15, 0.85) * (W if vertical else H)
        length = rnd.uniform(30, 70)
        pos = (rnd.uniform(0, L) - phase * L * 0.5) % (L + length) - length
        op = rnd.uniform(0.25, 0.55)
        if vertical:
            streaks.append(rect(across, pos, 3, length, rx=1.5, fill="#e6fbff", fill_opacity=op))
        else:
            streaks.append(rect(pos, across, length, 3, rx=1.5, fill="#e6fbff", fill_opacity=op))
    parts.append(group(rect(0, 0, W, H, fill="#9fe8ff", fill_opacity=0.08), *streaks, mask="url(#m)",
                       filter="url(#s)"))
    return doc(W, H, *parts)


def air_tank(still):
    """A scuba tank standing on end, its valve on top: the vent's jet leaves the
    valve, and the vent turns the picture from upright towards its jet."""
    W, H = 56, 100
    body = "#d94f4f" if not still else "#e2b13c"
    dark = RED_DARK if not still else "#a06a12"
    # Lit from the left: the gradient runs across the tank.
    parts = [lin("t", [(0, mix(body, "#ffffff", 0.35)), (0.5, body), (1, dark)], 0, 0, 1, 0)]
    parts.append(outlined("M12 82 V26 Q12 12 30 12 Q48 12 48 26 V82 Q48 94 30 94 Q12 94 12 82 Z", "url(#t)",
                          width=2.5))
    parts.append(rect(12, 60, 36, 10, fill="#ffffff", fill_opacity=0.8, stroke=INK, stroke_width=1.5))
    parts.append(outlined("M24 14 V6 H36 V14 Z", GREY, width=2))
    parts.append(outlined("M24 10 H14 V4 H24 Z", GREY_DARK, width=2))
    parts.append(path("M18 84 V30", stroke="#ffffff", stroke_width=3, stroke_opacity=0.5, stroke_linecap="round"))
    if still:
        for x, y in ((40, 50), (20, 38), (34, 76)):
            parts.append(circle(x, y, 3, fill="#7a4a1a", fill_opacity=0.6))
    parts.append(circle(8, 5, 3.5, fill="#dff6ff", fill_opacity=0.5, stroke="#ffffff", stroke_width=1))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- hazard block, 64 px repeat

def block():
    """A slab of stinging urchins and fire coral; tiles seamlessly every 64 px."""
    W = 64
    parts = [lin("slab", [(0, "#5a3a7a"), (1, "#33204d")])]
    cells = []
    rnd = random.Random(8)
    urchins = [(16, 16, 11), (48, 44, 12), (50, 10, 7), (14, 50, 8), (33, 32, 5)]
    for ux, uy, r in urchins:
        g = []
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n + rnd.uniform(-0.1, 0.1)
            ln = r + rnd.uniform(6, 11)
            g.append(path("M%g %g L%g %g" % (ux, uy, ux + math.cos(a) * ln, uy + math.sin(a) * ln), stroke=INK,
                          stroke_width=3.2, stroke_linecap="round"))
            g.append(path("M%g %g L%g %g" % (ux, uy, ux + math.cos(a) * ln, uy + math.sin(a) * ln),
                          stroke=HAZARD_GREEN, stroke_width=1.4, stroke_linecap="round"))
        g.append(circle(ux, uy, r, fill=HAZARD_PURPLE, stroke=INK, stroke_width=2.2))
        g.append(circle(ux - r * 0.3, uy - r * 0.3, r * 0.35, fill=HAZARD_PURPLE_LIGHT, fill_opacity=0.7))
        cells.append("".join(g))
    body = "".join(cells)
    wrapped = "".join('<g transform="translate(%d %d)">%s</g>' % (dx * W, dy * W, body)
                      for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    parts.append(rect(0, 0, W, W, fill="url(#slab)"))
    parts.append(rect(0, 0, W, W, fill="none"))
    parts.append(wrapped)
    return doc(W, W, *parts)


# ---------------------------------------------------------------- health meter 125 x 110

def health(points):
    """Five arms of a little star light up, one per health point."""
    W, H = 125, 110
    cx, cy = 62.5, 57
    parts = [rad("bub", [(0, "#dff6ff", 0.1), (0.8, "#bfe9ff", 0.25), (1, "#ffffff", 0.6)]),
             lin("on", [(0, ORANGE_LIGHT), (1, CORAL)]), blur("g", 3)]
    parts.append(circle(cx, cy, 50, fill="url(#bub)", stroke="#e8f8ff", stroke_width=2.5))
    parts.append(ellipse(cx - 22, cy - 30, 12, 6, fill="#ffffff", fill_opacity=0.5, transform="rotate(-30 %g %g)"
                         % (cx - 22, cy - 30)))
    inner, outer = 14, 40
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        a0, a1 = a - math.radians(36), a + math.radians(36)
        pts = [(cx + math.cos(a0) * inner, cy + math.sin(a0) * inner), (cx + math.cos(a) * outer, cy + math.sin(a) * outer),
               (cx + math.cos(a1) * inner, cy + math.sin(a1) * inner), (cx, cy)]
        lit = k < points
        if lit:
            parts.append(path(poly_d(pts), fill=ORANGE, fill_opacity=0.6, filter="url(#g)"))
        parts.append(path(poly_d(pts), fill="url(#on)" if lit else "#50627a", stroke=INK, stroke_width=2.5,
                          stroke_linejoin="round", fill_opacity=1.0 if lit else 0.7))
        if lit:
            tip = (cx + math.cos(a) * outer * 0.62, cy + math.sin(a) * outer * 0.62)
            parts.append(circle(tip[0], tip[1], 2.2, fill=CREAM))
    parts.append(circle(cx, cy, 6, fill=PINK_LIGHT if points else "#50627a", stroke=INK, stroke_width=2))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- tutorial marker 125 x 120

def marker(on):
    W, H = 125, 120
    parts = [rad("lamp", [(0, "#fffde0"), (0.5, YELLOW), (1, ORANGE, 0)]), blur("g", 6),
             lin("buoy", [(0, "#ff9a7a"), (1, CORAL)])]
    parts.append(path("M62 118 V92", stroke=INK, stroke_width=5))
    parts.append(path("M62 118 V92", stroke=GREY, stroke_width=2.5))
    parts.append(outlined("M38 92 Q62 72 86 92 Q62 104 38 92 Z", "url(#buoy)", width=2.5))
    parts.append(path("M42 88 H82", stroke="#ffffff", stroke_width=4, stroke_opacity=0.8))
    parts.append(outlined("M54 76 V52 H70 V76 Z", GREY_DARK, width=2.5))
    if on:
        parts.append(circle(62, 40, 34, fill="url(#lamp)", filter="url(#g)"))
        for a in range(0, 360, 45):
            r = math.radians(a)
            parts.append(path("M%g %g L%g %g" % (62 + math.cos(r) * 22, 40 + math.sin(r) * 22, 62 + math.cos(r) * 32,
                                                 40 + math.sin(r) * 32), stroke="#fff6b0", stroke_width=3,
                              stroke_linecap="round"))
    parts.append(outlined("M50 52 Q50 24 62 22 Q74 24 74 52 Z", YELLOW if on else "#6c7a8c", width=2.5))
    parts.append(path("M56 32 Q58 27 62 26", fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.7))
    parts.append(outlined("M52 22 H72 L68 16 H56 Z", GREY_DARK, width=2))
    return doc(W, H, *parts)


# ---------------------------------------------------------------- sign 120 x 80

def sign():
    W, H = 120, 80
    parts = [lin("wd", [(0, WOOD_LIGHT), (1, WOOD)])]
    parts.append(outlined("M54 78 V40 H66 V78 Z", WOOD_DARK, width=2.5))
    parts.append(outlined("M10 8 H110 L114 30 L110 50 H10 L6 30 Z", "url(#wd)", width=2.5))
    parts.append(path("M14 22 H106 M14 36 H106", stroke=WOOD_DARK, stroke_width=1.5, stroke_opacity=0.6))
    parts.append(circle(60, 29, 13, fill=CREAM, stroke=INK, stroke_width=2))
    parts.append(path("M60 20 V31", stroke=ORANGE, stroke_width=4, stroke_linecap="round"))
    parts.append(circle(60, 36.5, 2.3, fill=ORANGE))
    parts.append(path("M48 78 Q54 70 60 78 Q66 70 72 78", fill="none", stroke=TEAL, stroke_width=3))
    for x, y in ((18, 14), (102, 14), (18, 44), (102, 44)):
        parts.append(circle(x, y, 2, fill=GREY_DARK))
    return doc(W, H, *parts)


def green():
    return doc(64, 64, rect(0, 0, 64, 64, fill=TEAL_LIGHT, fill_opacity=0.6),
               rect(2, 2, 60, 60, fill="none", stroke=TEAL, stroke_width=4))

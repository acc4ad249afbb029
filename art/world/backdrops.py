"""Backgrounds and large backdrop pieces: deep water with light rays (tiles both
ways), distant cliffs (tile left to right), the sunken ship, the stacking hull
strips and the end grotto."""

import math
import random

from svgkit import (INK, WATER_DEEP, WATER_MID, WATER_LIGHT, RAY, WOOD, WOOD_DARK, WOOD_LIGHT, SAND,
                    SAND_DARK, SAND_LIGHT, ROCK, ROCK_DARK, ROCK_LIGHT, GOLD, TEAL, TEAL_LIGHT, CREAM,
                    blur, circle, doc, ellipse, group, lin, rad, path, poly_d, rect, smooth_d, outlined,
                    mix)


def _wrapped(body, w, h, dx=(-1, 0, 1), dy=(-1, 0, 1)):
    """Copies of `body` shifted by whole tiles, so blurred edges wrap."""
    return "".join('<g transform="translate(%g %g)">%s</g>' % (i * w, j * h, body) for i in dx for j in dy)


def water(w=512, h=512, seed=3):
    """Deep water with upright light rays. No filters: a blur would darken
    the picture's edges and show the seams where it repeats."""
    rnd = random.Random(seed)
    parts = [rect(0, 0, w, h, fill=WATER_MID),
             lin("ray", [(0, RAY, 0), (0.5, RAY, 1), (1, RAY, 0)], 0, 0, 1, 0),
             rad("glow", [(0, WATER_LIGHT, 0.22), (1, WATER_LIGHT, 0)])]
    blobs, rays, motes = [], [], []
    for i in range(7):
        blobs.append(ellipse(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(80, 160), rnd.uniform(50, 110),
                             fill="url(#glow)"))
    for i in range(7):
        x = rnd.uniform(0, w)
        width = rnd.uniform(30, 90)
        rays.append(rect(x, -2, width, h + 4, fill="url(#ray)", fill_opacity=rnd.uniform(0.06, 0.14)))
    for i in range(40):
        motes.append(circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.8, 2.2), fill=CREAM,
                            fill_opacity=rnd.uniform(0.08, 0.25)))
    parts += [_wrapped("".join(blobs), w, h), _wrapped("".join(rays), w, h, dy=(0,)),
              _wrapped("".join(motes), w, h)]
    return doc(w, h, *parts)


def _mesas(w, base, spread, seed):
    """A periodic skyline of flat-topped rock with steep sides."""
    rnd = random.Random(seed)
    widths = []
    while sum(widths) < w - 240:   # leaves the last mesa 70 to 240 wide
        widths.append(rnd.uniform(70, 170))
    widths.append(w - sum(widths))
    heights = [base - rnd.uniform(0, spread) for _ in widths]
    pts = []
    x = 0.0
    n = len(widths)
    for i, wd in enumerate(widths):
        nxt = heights[(i + 1) % n]
        slope = min(rnd.uniform(14, 30), wd * 0.4)
        y = heights[i]
        pts += [(x + 6, y + rnd.uniform(-3, 3)), (x + wd * 0.5, y + rnd.uniform(-4, 2)),
                (x + wd - slope, y + rnd.uniform(-3, 3)), (x + wd - slope * 0.4, (y + nxt) / 2)]
        x += wd
    first = pts[0]
    return [(px - w, py) for px, py in pts[-4:]] + pts + [(first[0] + w, first[1])]


def cliffs(w=1024, h=512, seed=5):
    """Two ranges of distant cliffs, hazy blue, periodic across the width;
    transparent above so the water shows through."""
    parts = [lin("far", [(0, "#3d86ae"), (1, "#1f5680")]), lin("near", [(0, "#2b6591"), (1, "#123e63")]),
             lin("haze", [(0, WATER_MID, 0), (1, WATER_MID, 0.6)]),
             '<defs><clipPath id="v"><rect width="%d" height="%d"/></clipPath></defs>' % (w, h)]
    layers = []
    for base, spread, seed_, fill, strata in ((h * 0.42, 140, seed, "url(#far)", 0.12),
                                              (h * 0.62, 150, seed + 7, "url(#near)", 0.2)):
        pts = _mesas(w, base, spread, seed_)
        body = poly_d([(-w, h + 4)] + pts + [(2 * w, h + 4)])
        layers.append(path(body, fill=fill))
        rnd = random.Random(seed_)
        lines = []
        for i in range(26):
            x = rnd.uniform(0, w)
            top = min(py for px, py in pts if abs(px - x) < 90) + 20
            lines.append(path("M%g %g L%g %g" % (x, top, x + rnd.uniform(-6, 6), h), stroke="#0b2a4a",
                              stroke_width=rnd.uniform(2, 5), stroke_opacity=strata))
        for dx in (-w, 0, w):
            layers.append('<g transform="translate(%g 0)">%s</g>' % (dx, "".join(lines)))
        layers.append(path(poly_d(pts, closed=False), fill="none", stroke="#7cc1e0", stroke_linejoin="round",
                           stroke_width=2.5, stroke_opacity=0.35))
    parts.append(group(*layers, clip_path="url(#v)"))
    parts.append(rect(0, h * 0.45, w, h * 0.55, fill="url(#haze)"))
    return doc(w, h, *parts)


# ---------------------------------------------------------------- the ship

def _planks(x0, y0, w, h, rows, seed, barnacles=0.0):
    rnd = random.Random(seed)
    out = []
    ph = h / rows
    for r in range(rows):
        y = y0 + r * ph
        shade = mix(WOOD, WOOD_DARK, 0.15 * (r % 2) + rnd.uniform(0, 0.1))
        out.append(rect(x0, y, w, ph, fill=shade))
        out.append(rect(x0, y, w, 2.5, fill=WOOD_LIGHT, fill_opacity=0.45))
        out.append(path("M%g %g H%g" % (x0, y + ph - 0.8, x0 + w), stroke=WOOD_DARK, stroke_width=1.6))
    return "".join(out)


def ship():
    """The sunken ship, a large backdrop quad (1024 x 512), keel in the sand."""
    W, H = 1024, 512
    hull = [(40, 180), (980, 150), (930, 380), (820, 450), (200, 460), (90, 360)]
    hull_d = smooth_d(hull, tension=0.4)
    parts = [lin("hullshade", [(0, "#000000", 0), (1, "#000000", 0.45)]),
             '<defs><clipPath id="hull"><path d="%s"/></clipPath></defs>' % hull_d,
             lin("sand", [(0, SAND), (1, SAND_DARK)])]
    # broken mast leaning back
    parts.append(outlined(poly_d([(430, 175), (452, 172), (560, -10), (538, -14)]), WOOD_DARK, width=3))
    parts.append(outlined(poly_d([(470, 100), (620, 70), (622, 82), (472, 112)]), WOOD, width=3))
    parts.append(path("M552 0 Q600 60 640 120 T700 260", fill="none", stroke="#7a6a4e", stroke_width=3))
    parts.append(group(_planks(0, 140, W, 340, 14, 7), path(hull_d, fill="url(#hullshade)"),
                       clip_path="url(#hull)"))
    # ribs, portholes and a torn hole
    for x in range(160, 900, 120):
        parts.append(path("M%g 170 Q%g 320 %g 450" % (x, x + 12, x - 4), fill="none", stroke=WOOD_DARK,
                          stroke_width=7, stroke_opacity=0.8))
    for x in (300, 420, 540, 660, 780):
        parts.append(circle(x, 245, 16, fill="#0d2236", stroke=INK, stroke_width=3))
        parts.append(circle(x, 245, 20, fill="none", stroke=GOLD, stroke_width=3, stroke_opacity=0.8))
    parts.append(outlined(smooth_d([(560, 330), (620, 310), (680, 340), (650, 400), (590, 395)]), "#0b1c2c", width=3))
    parts.append(outlined(hull_d, "none", width=3))
    # deck rail
    parts.append(path("M60 176 L975 146", stroke=INK, stroke_width=3, fill="none"))
    for x in range(80, 960, 40):
        parts.append(path("M%g %g V%g" % (x, 176 - (x - 60) * 30 / 915 - 28, 176 - (x - 60) * 30 / 915),
                          stroke=WOOD_DARK, stroke_width=4))
    parts.append(path("M60 148 L975 118", stroke=WOOD, stroke_width=5, fill="none"))
    # sand drift covering the keel
    parts.append(outlined(smooth_d([(-10, 520), (-10, 430), (180, 400), (420, 440), (700, 420), (900, 395),
                                    (1034, 430), (1034, 520)]), "url(#sand)", width=3))
    parts.append(path("M120 430 Q200 414 300 426", fill="none", stroke=SAND_LIGHT, stroke_width=3))
    parts.append(path("M640 428 Q760 410 860 412", fill="none", stroke=SAND_LIGHT, stroke_width=3))
    # kelp on the hull
    for x, hgt in ((140, 160), (880, 140), (930, 190)):
        parts.append(path("M%g 440 Q%g %g %g %g" % (x, x - 30, 440 - hgt * 0.5, x + 10, 440 - hgt), fill="none",
                          stroke=INK, stroke_width=9, stroke_linecap="round"))
        parts.append(path("M%g 440 Q%g %g %g %g" % (x, x - 30, 440 - hgt * 0.5, x + 10, 440 - hgt), fill="none",
                          stroke=TEAL, stroke_width=5, stroke_linecap="round"))
    return doc(W, H, *parts)


STRIP_W, STRIP_H = 128, 64


def hull_strip(piece):
    """Pieces of the hull column: 0/02 tops, 1/12 repeating downwards,
    2/22 bottoms (sinking into sand), 3/32 repeating upwards. The '2' set is
    the weathered side, with barnacles."""
    weathered = len(piece) == 2
    base = piece[0]
    W, H = STRIP_W, STRIP_H
    seed = {"0": 1, "1": 2, "2": 3, "3": 4}[base] + (10 if weathered else 0)
    parts = [lin("shade", [(0, "#000000", 0.35), (0.5, "#000000", 0), (1, "#000000", 0.35)], 0, 0, 1, 0)]
    body = [_planks(0, -2, W, H + 4, 4, 5 + (1 if weathered else 0))]
    # a rib down the middle, continuous top to bottom
    body.append(rect(56, -2, 16, H + 4, fill=WOOD_DARK))
    body.append(rect(58, -2, 4, H + 4, fill=WOOD_LIGHT, fill_opacity=0.4))
    body.append(rect(-2, -2, W + 4, H + 4, fill="url(#shade)"))
    if weathered:
        rnd = random.Random(seed)
        for i in range(5):
            x, y = rnd.uniform(10, W - 10), rnd.uniform(10, H - 10)
            body.append(circle(x, y, rnd.uniform(2.5, 4.5), fill=CREAM, stroke=INK, stroke_width=1.2))
            body.append(circle(x, y, 1.2, fill=INK))
    clip = None
    if base == "0":      # top: broken plank ends
        top = [(0, 18), (18, 10), (30, 16), (48, 6), (72, 4), (90, 14), (106, 8), (128, 16)]
        clip = poly_d(top + [(W + 2, H + 2), (-2, H + 2)])
        edge = poly_d(top, False)
    parts.append('<defs><clipPath id="c"><path d="%s"/></clipPath></defs>'
                 % (clip or poly_d([(-2, -2), (W + 2, -2), (W + 2, H + 2), (-2, H + 2)])))
    parts.append(group(*body, clip_path="url(#c)"))
    if base == "0":
        parts.append(path(edge, fill="none", stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
    if base == "2":      # bottom: the sand swallows the hull
        parts.append(lin("sand", [(0, SAND), (1, SAND_DARK)]))
        d = smooth_d([(-4, 40), (30, 34), (64, 42), (100, 32), (132, 38), (132, 68), (-4, 68)])
        parts.append(path(d, fill="url(#sand)"))
        parts.append(path(smooth_d([(-4, 40), (30, 34), (64, 42), (100, 32), (132, 38)], closed=False),
                          fill="none", stroke=INK, stroke_width=2.5))
    # the side outlines run straight through, so pieces stack seamlessly
    parts.append(path("M1.2 -2 V66 M126.8 -2 V66", stroke=INK, stroke_width=2.5))
    return doc(W, H, *parts)


def end_grotto(W=512, H=512):
    """The way out at the end of the last level: a rock arch opening onto sunlit water."""
    parts = [rad("light", [(0, "#fffbe0"), (0.4, "#9fe4ff"), (1, WATER_LIGHT)], cx=0.5, cy=0.35, r=0.6),
             lin("rock", [(0, ROCK_LIGHT), (1, ROCK_DARK)]), blur("glow", 10)]
    opening = smooth_d([(120, 470), (110, 250), (180, 110), (300, 80), (400, 150), (420, 300), (400, 470)])
    parts.append(path(opening, fill="url(#light)"))
    for i, x in enumerate((180, 240, 300, 360)):
        parts.append(path("M%g 80 L%g 480 L%g 480 Z" % (x, x - 60, x - 20), fill="#ffffff", fill_opacity=0.18,
                          filter="url(#glow)"))
    arch = ('M0 0 H512 V512 H0 Z ' + opening)
    parts.append(path(arch, fill="url(#rock)", fill_rule="evenodd", stroke=INK, stroke_width=3))
    rnd = random.Random(9)
    for i in range(14):
        x, y = rnd.uniform(10, 500), rnd.uniform(10, 500)
        if 100 < x < 430 and 70 < y < 480:
            continue
        parts.append(ellipse(x, y, rnd.uniform(6, 16), rnd.uniform(4, 10), fill=ROCK_DARK, fill_opacity=0.7))
    parts.append(outlined(smooth_d([(100, 512), (140, 470), (260, 455), (380, 470), (430, 512)]), SAND, width=3))
    for x, c in ((170, TEAL), (360, TEAL_LIGHT)):
        parts.append(path("M%g 470 Q%g 400 %g 330" % (x, x - 25, x + 5), fill="none", stroke=INK, stroke_width=9,
                          stroke_linecap="round"))
        parts.append(path("M%g 470 Q%g 400 %g 330" % (x, x - 25, x + 5), fill="none", stroke=c, stroke_width=5,
                          stroke_linecap="round"))
    parts.append(circle(300, 420, 8, fill=GOLD, stroke=INK, stroke_width=2))
    return doc(W, H, *parts)

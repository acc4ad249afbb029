"""The 65 x 65 rock-and-sand tiles. Each tile is the solid region of its cell
with typed surfaces: "top" (sand, open above), "side" (rock face, open to the
left), "under" (rough ceiling, open below). Edge rules that keep neighbours
seamless under quarter turns and mirroring:
  - solid rock reaching a cell edge is the flat base colour within 7 px of it,
  - a top surface crosses the left and right edges at y = 2.2 (bands 14 px deep),
  - a side face crosses the top and bottom edges at x = 2.2,
  - an underside crosses the left and right edges at y = 62.8.
The collision lines run along the cell edges, so the surfaces sit just inside
them: the outline's outer side touches the edge and the hero stands on it.
The surface wobble is periodic over the cell, so it meets itself exactly.
Drawings run 3 px past the cell so the sheet padding holds real pixels."""

import math
import random

from svgkit import (INK, ROCK, ROCK_DARK, ROCK_LIGHT, ROCK_EDGE, SAND, SAND_DARK, SAND_LIGHT,
                    TEAL, TEAL_LIGHT, PINK_LIGHT, CREAM, CORAL, circle, doc, ellipse, group, path,
                    poly_d, smooth_d, blob, outlined)

S = 65.0
E0, E1 = -3.0, 68.0


IN = 2.2   # how far a surface sits inside its cell edge


def top_y(x):
    return IN + 0.8 * math.sin(2 * math.pi * 2 * x / S)


def side_x(y):
    return IN + 0.8 * math.sin(2 * math.pi * 2 * y / S)


def under_y(x):
    return S - IN + 0.8 * math.sin(2 * math.pi * 3 * x / S)


def _range(a, b, step=2.0):
    n = max(2, int(abs(b - a) / step) + 1)
    return [a + (b - a) * i / (n - 1) for i in range(n)]


def top_seg(x0, x1):
    return ("top", [(x, top_y(x)) for x in _range(x0, x1)])


def side_seg(y0, y1):
    return ("side", [(side_x(y), y) for y in _range(y0, y1)])


def under_seg(x0, x1):
    return ("under", [(x, under_y(x)) for x in _range(x0, x1)])


def arc_seg(kind, cx, cy, r, a0, a1):
    return (kind, [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                   for a in _range(a0, a1, 6.0)])


def _pebbles(seed, count, big=False):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        r = rnd.uniform(2.0, 4.5 if not big else 7.0)
        x = rnd.uniform(8 + r, S - 8 - r)
        y = rnd.uniform(8 + r, S - 8 - r)
        shade = rnd.choice((ROCK_DARK, ROCK_LIGHT, "#27506b"))
        pts = blob(x, y, r, r * rnd.uniform(0.6, 0.9), n=7, wobble=0.18, seed=seed * 31 + i,
                   rot=rnd.uniform(0, 3))
        out.append(path(smooth_d(pts), fill=shade, fill_opacity=0.85))
        if shade == ROCK_LIGHT:
            out.append(circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill=ROCK_EDGE, fill_opacity=0.6))
    return "".join(out)


def _cracks(seed):
    rnd = random.Random(seed)
    out = []
    for i in range(2):
        x, y = rnd.uniform(14, 50), rnd.uniform(14, 50)
        pts = [(x, y)]
        for _ in range(4):
            x += rnd.uniform(-6, 6)
            y += rnd.uniform(2, 6)
            x = min(max(x, 9), 56)
            y = min(max(y, 9), 56)
            pts.append((x, y))
        out.append(path(poly_d(pts, False), fill="none", stroke=ROCK_DARK, stroke_width=1.6,
                        stroke_linecap="round", stroke_linejoin="round"))
    return "".join(out)


def _band(kind, pts):
    d = poly_d(pts, False)
    if kind == "top":
        return (path(d, fill="none", stroke=SAND_DARK, stroke_width=30, stroke_linecap="butt", stroke_linejoin="round") +
                path(d, fill="none", stroke=SAND, stroke_width=25, stroke_linecap="butt", stroke_linejoin="round") +
                path(d, fill="none", stroke=SAND_LIGHT, stroke_width=9, stroke_linecap="butt", stroke_linejoin="round"))
    if kind == "side":
        return (path(d, fill="none", stroke=ROCK_LIGHT, stroke_width=14, stroke_linecap="round", stroke_linejoin="round") +
                path(d, fill="none", stroke=ROCK_EDGE, stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))
    return path(d, fill="none", stroke=ROCK_DARK, stroke_width=16, stroke_linecap="round", stroke_linejoin="round")


def _sand_grains(segs, seed):
    rnd = random.Random(seed)
    out = []
    for kind, pts in segs:
        if kind != "top":
            continue
        for i in range(0, len(pts), 3):
            x, y = pts[i]
            if 8 < x < 57 and rnd.random() < 0.5:
                gy = y + rnd.uniform(5, 11)
                if gy < 58:
                    out.append(circle(x + rnd.uniform(-1, 1), gy, 0.9, fill=SAND_DARK, fill_opacity=0.7))
    return "".join(out)


def tile(segments, closers, seed, extra_inside="", extra_outside="", pebbles=5, big=False):
    """segments: typed surface runs in order along the boundary; closers: the
    points that close the solid region around the outside of the cell."""
    boundary = [p for _, pts in segments for p in pts]
    region = poly_d(boundary + closers)
    clip = '<defs><clipPath id="solid"><path d="%s"/></clipPath></defs>' % region
    inside = [path("M%g %gH%gV%gH%gZ" % (E0, E0, E1, E1, E0), fill=ROCK),
              _pebbles(seed, pebbles, big), extra_inside]
    for order in ("side", "under", "top"):
        inside.extend(_band(kind, pts) for kind, pts in segments if kind == order)
    inside.append(_sand_grains(segments, seed))
    return doc(S, S, clip, group(*inside, clip_path="url(#solid)"), _outline(segments), extra_outside)


def _outline(segments):
    """Strokes each run of touching surfaces as one smooth line."""
    runs = []
    for _, pts in segments:
        if runs and math.dist(runs[-1][-1], pts[0]) < 3.0:
            runs[-1].extend(pts[1:])
        else:
            runs.append(list(pts))
    if len(runs) > 1 and math.dist(runs[-1][-1], runs[0][0]) < 3.0:
        runs[0] = runs.pop() + runs[0][1:]
    return "".join(path(smooth_d(r, closed=False, tension=0.5), fill="none", stroke=INK, stroke_width=2.5,
                        stroke_linejoin="round", stroke_linecap="round") for r in runs)


def _shells():
    out = []
    for x, y, r, c in ((20, 7.5, 3.6, PINK_LIGHT), (43, 8.5, 2.8, CREAM)):
        out.append(path("M%g %g A%g %g 0 0 1 %g %g Z" % (x - r, y + 2, r, r, x + r, y + 2), fill=c,
                        stroke=INK, stroke_width=1.3, stroke_linejoin="round"))
        for k in (-0.5, 0, 0.5):
            out.append(path("M%g %g L%g %g" % (x, y + 2, x + k * r * 1.4, y + 2 - r * 0.8), stroke=INK,
                            stroke_width=0.7, fill="none"))
    out.append(circle(31, 9.5, 1.4, fill=CORAL, stroke=INK, stroke_width=0.8))
    return "".join(out)


def _grass():
    out = []
    for bx, h, lean in ((16, 8, -3), (19, 10, 2), (22, 7, 4), (42, 8, -2), (45, 10, 3)):
        y = top_y(bx) + 13
        out.append(path("M%g %g Q%g %g %g %g" % (bx - 1.5, y, bx + lean * 0.3, y - h * 0.6, bx + lean, y - h),
                        fill="none", stroke=INK, stroke_width=3.6, stroke_linecap="round"))
        out.append(path("M%g %g Q%g %g %g %g" % (bx - 1.5, y, bx + lean * 0.3, y - h * 0.6, bx + lean, y - h),
                        fill="none", stroke=TEAL_LIGHT if h > 12 else TEAL, stroke_width=1.6,
                        stroke_linecap="round"))
    return "".join(out)


def all_tiles():
    """The pictures in tile-number order (tools/levelc/levelc_TileTable.h)."""
    t = []
    # 0 rock fill
    t.append(tile([], [(E0, E0), (E1, E0), (E1, E1), (E0, E1)], seed=1, pebbles=6))
    # 1 top surface
    t.append(tile([top_seg(E0, E1)], [(E1, E1), (E0, E1)], seed=2))
    # 2 bottom surface (ceiling)
    t.append(tile([under_seg(E1, E0)], [(E0, E0), (E1, E0)], seed=3))
    # 3 left side
    t.append(tile([side_seg(E1, E0)], [(E1, E0), (E1, E1)], seed=4))
    # 4 outer corner, open above and left
    t.append(tile([side_seg(E1, 24), arc_seg("side", 24, 24, 24 - IN, 180, 225),
                   arc_seg("top", 24, 24, 24 - IN, 225, 270), top_seg(24, E1)], [(E1, E1)], seed=5))
    # 5 outer corner, open below and left
    t.append(tile([side_seg(E0, 41), arc_seg("side", 24, 41, 24 - IN, 180, 135),
                   arc_seg("under", 24, 41, 24 - IN, 135, 90), under_seg(24, E1)], [(E1, E0)], seed=6))
    # 6 inner corner, only the up-left diagonal open
    t.append(tile([("side", [(side_x(y), y) for y in _range(E0, 0)] + [(IN + 0.4, IN - 0.8)]),
                   ("top", [(IN - 0.8, IN + 0.4)] + [(x, top_y(x)) for x in _range(0, E0)])],
                  [(E0, E1), (E1, E1), (E1, E0)], seed=7))
    # 7 inner corner, only the down-left diagonal open
    t.append(tile([("under", [(x, under_y(x)) for x in _range(E0, 0)] + [(IN - 0.8, S - IN - 0.4)]),
                   ("side", [(IN + 0.4, S - IN + 0.8)] + [(side_x(y), y) for y in _range(S, E1)])],
                  [(E1, E1), (E1, E0), (E0, E0)], seed=8))
    # 8 slope rising to the right
    t.append(tile([("top", [(x, S + IN - x) for x in _range(E0, E1)])], [(E1, E1), (E0, E1)], seed=9,
                  pebbles=3))
    # 9 ceiling slope, solid above the diagonal
    t.append(tile([("under", [(x, x - IN) for x in _range(E1, E0)])], [(E0, E0), (E1, E0)], seed=10,
                  pebbles=3))
    # 10 vertical column piece
    t.append(tile([side_seg(E1, E0), ("side", [(S - side_x(y), y) for y in _range(E0, E1)])], [], seed=11,
                  pebbles=3))
    # 11 horizontal ledge piece
    t.append(tile([top_seg(E0, E1), under_seg(E1, E0)], [], seed=12, pebbles=3))
    # 12 lone block
    r = 20 - IN
    t.append(tile([side_seg(45, 20), arc_seg("side", 20, 20, r, 180, 215), arc_seg("top", 20, 20, r, 215, 270),
                   ("top", [(x, top_y(x)) for x in _range(20, 45)]),
                   arc_seg("top", 45, 20, r, 270, 325), arc_seg("side", 45, 20, r, 325, 360),
                   ("side", [(S - side_x(y), y) for y in _range(20, 45)]), arc_seg("under", 45, 45, r, 0, 90),
                   ("under", [(x, under_y(x)) for x in _range(45, 20)]), arc_seg("under", 20, 45, r, 90, 180)],
                  [], seed=13, pebbles=2))
    # 13, 14 rock fill variants
    t.append(tile([], [(E0, E0), (E1, E0), (E1, E1), (E0, E1)], seed=14, pebbles=3, extra_inside=_cracks(3)))
    t.append(tile([], [(E0, E0), (E1, E0), (E1, E1), (E0, E1)], seed=15, pebbles=4, big=True))
    # 15, 16 top surface variants
    t.append(tile([top_seg(E0, E1)], [(E1, E1), (E0, E1)], seed=16, extra_outside=_shells()))
    t.append(tile([top_seg(E0, E1)], [(E1, E1), (E0, E1)], seed=17, extra_outside=_grass()))
    return t


def count_in_table(path_):
    """Number of tile pictures the shared tile table asks for."""
    import re
    with open(path_) as f:
        m = re.search(r"kTileCount\s*=\s*(\d+)", f.read())
    return int(m.group(1)) if m else None

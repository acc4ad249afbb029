"""Small SVG writing helpers shared by the art scripts: documents, gradients,
smooth outlines and the house palette. Every function returns SVG text."""

import math
import random

# House palette. Water and rock: blues and teals. Hero and friends: warm
# oranges and pinks. Hazards: sickly greens and purples.
INK = "#1a1f36"          # outline colour everywhere
INK_SOFT = "#2a3150"
WATER_DEEP = "#0b2a4a"
WATER_MID = "#134e7a"
WATER_LIGHT = "#2f86b5"
RAY = "#bfe9ff"
ROCK_DARK = "#1b3a45"
ROCK = "#2b5a66"
ROCK_LIGHT = "#45838c"
ROCK_EDGE = "#7ab8b6"
SAND_DARK = "#b38a55"
SAND = "#e2c189"
SAND_LIGHT = "#f4dfae"
TEAL = "#2aa79b"
TEAL_LIGHT = "#6fe0c8"
ORANGE = "#ff8a3d"
ORANGE_LIGHT = "#ffb36b"
PINK = "#ff6f91"
PINK_LIGHT = "#ffa8bd"
CORAL = "#ff5a5f"
RED_DARK = "#b3303e"
YELLOW = "#ffd45a"
CREAM = "#fff4dc"
HAZARD_GREEN = "#8fcf3c"
HAZARD_GREEN_DARK = "#4f7f1f"
HAZARD_PURPLE = "#8a4fbf"
HAZARD_PURPLE_DARK = "#4d2a73"
HAZARD_PURPLE_LIGHT = "#c08ae8"
GREY = "#8d99ab"
GREY_DARK = "#4e5a6e"
WOOD = "#8a5a3c"
WOOD_DARK = "#5a3826"
WOOD_LIGHT = "#b07a50"
GOLD = "#ffcc33"
GOLD_DARK = "#c98a12"

OUTLINE = 2.5


def doc(w, h, *body, view=None):
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>'
            % (w, h, vb[0], vb[1], vb[2], vb[3], "".join(body)))


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, fmt(v) if isinstance(v, float) else v))
    return " ".join(out)


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    """Linear gradient; stops = [(offset, colour[, opacity])]."""
    return '<defs><linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g"%s>%s</linearGradient></defs>' % (
        gid, x1, y1, x2, y2, ' gradientUnits="%s"' % units if units else "", _stops(stops))


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    f = ""
    if fx is not None:
        f = ' fx="%g" fy="%g"' % (fx, fy)
    return '<defs><radialGradient id="%s" cx="%g" cy="%g" r="%g"%s%s>%s</radialGradient></defs>' % (
        gid, cx, cy, r, f, ' gradientUnits="%s"' % units if units else "", _stops(stops))


def _stops(stops):
    out = []
    for s in stops:
        op = ' stop-opacity="%g"' % s[2] if len(s) > 2 else ""
        out.append('<stop offset="%g" stop-color="%s"%s/>' % (s[0], s[1], op))
    return "".join(out)


def blur(fid, sd):
    return ('<defs><filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter></defs>' % (fid, sd))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), attrs(**kw))


def rect(x, y, w, h, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), attrs(**kw))


def group(*body, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(body))


def poly_d(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """Catmull-Rom spline through the points as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = "M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += " C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + (" Z" if closed else "")


def outlined(d, fill, width=OUTLINE, **kw):
    return path(d, fill=fill, stroke=INK, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round", **kw)


def blob(cx, cy, rx, ry, n=9, wobble=0.12, seed=1, rot=0.0):
    """Points of an irregular rounded shape, for rocks and pebbles."""
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def rotate(points, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def mix(c1, c2, t):
    """Colour between c1 and c2 (hex strings)."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))

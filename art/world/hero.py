"""The starfish: body skin, body overlays, arm marks, faces and the aiming ray.

The body is drawn by the game as a triangle mesh whose texture coordinates are
fixed from the star's rest pose (radius 30, centred on the origin):
    U = (px + 63.000183) / 126.000488,  V = (py + 53.59131) / 119.83371
with world y pointing up, so image rows grow with world y: the picture below is
the rest pose upside down. Every body picture is painted over that footprint.
"""

import math

from svgkit import (INK, CREAM, ORANGE, ORANGE_LIGHT, PINK, PINK_LIGHT, RED_DARK, YELLOW,
                    circle, doc, group, lin, outlined, path, poly_d, rad, smooth_d, blur, ellipse)

SKIN_W, SKIN_H = 128, 122
RADIUS = 30.0
BODY_ANGLES = [4.712385, 5.9690213, 0.94247705, 2.1991131, 3.455749]
TIP_ANGLES = [5.340703, 0.314159, 1.570795, 2.8274312, 4.0840673]


def to_image(px, py):
    return ((px + 63.000183) / 126.000488 * SKIN_W, (py + 53.59131) / 119.83371 * SKIN_H)


def rest_pose():
    """Body points and arm tips in image pixels."""
    body = [to_image(RADIUS * math.cos(a), RADIUS * math.sin(a)) for a in BODY_ANGLES]
    tips = [to_image(2.2 * RADIUS * math.cos(a), 2.2 * RADIUS * math.sin(a)) for a in TIP_ANGLES]
    return body, tips


CENTRE = to_image(0.0, 0.0)


def _inset(p, amount):
    """Moves p towards the centre by `amount` pixels."""
    dx, dy = p[0] - CENTRE[0], p[1] - CENTRE[1]
    d = math.hypot(dx, dy)
    return (p[0] - dx / d * amount, p[1] - dy / d * amount)


def _toward(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def star_outline_d(inset=1.6, tip_round=4.5):
    """The star's footprint pulled in so that its outline stays on the mesh,
    with the arm tips rounded off and the armpits gently curved."""
    body, tips = rest_pose()
    pts = []
    for k in range(5):
        b = _inset(body[k], inset * 0.6)
        t = _inset(tips[k], inset + tip_round * 0.4)
        nb = _inset(body[(k + 1) % 5], inset * 0.6)
        pts.append(b)
        pts.append(_toward(b, t, 0.55))
        pts.append(_toward(t, b, tip_round / 30.0))
        pts.append(t)
        pts.append(_toward(t, nb, tip_round / 30.0))
        pts.append(_toward(nb, t, 0.45))
    return smooth_d(pts, closed=True, tension=0.55)


def arm_d(k, inset=1.6):
    """The part of the footprint that belongs to arm k (base, tip, next base)."""
    body, tips = rest_pose()
    b1 = _inset(body[k], inset * 0.6)
    b2 = _inset(body[(k + 1) % 5], inset * 0.6)
    t = _inset(tips[k], inset + 1.8)
    c = _toward(_toward(b1, b2, 0.5), CENTRE, 0.25)
    return poly_d([c, b1, _toward(b1, t, 0.55), t, _toward(b2, t, 0.55), b2])


def _dots(colour, opacity):
    """Little bumps in rows along each arm and a ring round the middle."""
    body, tips = rest_pose()
    out = []
    for k in range(5):
        root = _toward(body[k], body[(k + 1) % 5], 0.5)
        tip = tips[k]
        for i, t in enumerate((0.18, 0.36, 0.54, 0.72, 0.86)):
            p = _toward(root, tip, t)
            out.append(circle(p[0], p[1], 2.3 - t * 1.3, fill=colour, fill_opacity=opacity))
        for side in (-1, 1):
            dx, dy = tip[0] - root[0], tip[1] - root[1]
            n = math.hypot(dx, dy)
            nx, ny = -dy / n * side, dx / n * side
            for t in (0.25, 0.5):
                p = _toward(root, tip, t)
                w = 8.5 * (1 - t)
                out.append(circle(p[0] + nx * w, p[1] + ny * w, 1.4, fill=colour, fill_opacity=opacity * 0.8))
    for k in range(5):
        p = _toward(CENTRE, body[k], 0.78)
        out.append(circle(p[0], p[1], 1.6, fill=colour, fill_opacity=opacity * 0.7))
    return "".join(out)


def _tip_shade(colour, opacity):
    """Darker ends: a radial fade from each tip inwards."""
    _, tips = rest_pose()
    out = []
    for k, t in enumerate(tips):
        out.append(rad("tip%d" % k, [(0, colour, opacity), (1, colour, 0)], cx=t[0], cy=t[1], r=26,
                       units="userSpaceOnUse"))
        out.append(circle(t[0], t[1], 26, fill="url(#tip%d)" % k))
    return "".join(out)


def skin(pale=False, glow=0.0):
    """The body skin; pale is the recovering variant, glow its pulse (0..1)."""
    cx, cy = CENTRE
    if pale:
        inner, outer, tip, dot = "#fff1e6", "#ffc6cf", "#ff9aa8", "#ffffff"
    else:
        inner, outer, tip, dot = ORANGE_LIGHT, PINK, RED_DARK, CREAM
    star = star_outline_d()
    parts = [rad("skin", [(0, inner), (0.55, ORANGE if not pale else "#ffd9c2"), (1, outer)],
                 cx=cx, cy=cy, r=64, units="userSpaceOnUse")]
    parts.append('<defs><clipPath id="clip"><path d="%s"/></clipPath></defs>' % star)
    if pale:
        parts.append(blur("halo", 2.5))
        parts.append(path(star, fill="none", stroke="#fffbe0", stroke_width=5 + 3 * glow,
                          stroke_opacity=0.55 + 0.35 * glow, filter="url(#halo)"))
    parts.append(path(star, fill="url(#skin)"))
    parts.append(group(_tip_shade(tip, 0.75 if not pale else 0.45),
                       _dots(dot, 0.85 if not pale else 0.95), clip_path="url(#clip)"))
    # a soft rim light along the upper edge of the world, i.e. the lower image rows
    parts.append(lin("rim", [(0, "#ffffff", 0), (1, "#ffffff", 0.18 + 0.2 * glow)], 0, 0, 0, 1))
    parts.append(path(star, fill="url(#rim)"))
    parts.append(outlined(star, "none", width=2.4))
    return doc(SKIN_W, SKIN_H, *parts)


def overlay_empty():
    return doc(SKIN_W, SKIN_H, "")


def overlay_hurt(strength):
    star = star_outline_d()
    return doc(SKIN_W, SKIN_H, path(star, fill="#ff2a3a", fill_opacity=0.35 * strength),
               path(star, fill="none", stroke="#ff2a3a", stroke_width=3, stroke_opacity=0.8 * strength))


def overlay_arm(k, colour=YELLOW, fill_opacity=0.32):
    """Highlights the arm the player is aiming with."""
    d = arm_d(k)
    parts = ['<defs><clipPath id="clip"><path d="%s"/></clipPath></defs>' % star_outline_d()]
    parts.append(blur("soft", 1.2))
    parts.append(group(path(d, fill=colour, fill_opacity=fill_opacity),
                       path(d, fill="none", stroke=colour, stroke_width=4, stroke_opacity=0.9,
                            filter="url(#soft)"),
                       clip_path="url(#clip)"))
    return doc(SKIN_W, SKIN_H, *parts)


def mark_arm(k):
    """The gripping arm that letting go (right button) will release: cool stripes."""
    d = arm_d(k)
    body, tips = rest_pose()
    root = _toward(body[k], body[(k + 1) % 5], 0.5)
    tip = tips[k]
    dx, dy = tip[0] - root[0], tip[1] - root[1]
    n = math.hypot(dx, dy)
    nx, ny = -dy / n, dx / n
    stripes = []
    for t in (0.3, 0.5, 0.7, 0.88):
        p = _toward(root, tip, t)
        w = 13 * (1 - t) + 3
        stripes.append(path(poly_d([(p[0] - nx * w, p[1] - ny * w), (p[0] + nx * w, p[1] + ny * w)], False),
                            stroke="#dffbff", stroke_width=2.2, stroke_linecap="round", fill="none",
                            stroke_opacity=0.9))
    parts = ['<defs><clipPath id="clip"><path d="%s"/></clipPath></defs>' % star_outline_d()]
    parts.append(group(path(d, fill="#38d6e8", fill_opacity=0.38), "".join(stripes), clip_path="url(#clip)"))
    return doc(SKIN_W, SKIN_H, *parts)


# ---------------------------------------------------------------- faces

FACE = 42


def _eye(x, y, open_amount, look=(0.0, 0.6)):
    if open_amount <= 0.05:
        return path("M%g %g Q%g %g %g %g" % (x - 5, y, x, y + 3.5, x + 5, y), fill="none", stroke=INK,
                    stroke_width=2.2, stroke_linecap="round")
    ry = 6.2 * open_amount
    return (ellipse(x, y, 5.0, ry, fill="#ffffff", stroke=INK, stroke_width=2) +
            ellipse(x + look[0], y + look[1] * open_amount, 2.8, min(3.2, ry - 0.6), fill=INK) +
            circle(x - 1.2 + look[0], y - 1.6 * open_amount, 1.1, fill="#ffffff"))


def face_happy(open_amount=1.0):
    parts = [rad("cheek", [(0, PINK, 0.8), (1, PINK, 0)])]
    parts.append(ellipse(9.5, 26, 5, 3.4, fill="url(#cheek)"))
    parts.append(ellipse(32.5, 26, 5, 3.4, fill="url(#cheek)"))
    parts.append(_eye(14.5, 17, open_amount))
    parts.append(_eye(27.5, 17, open_amount))
    parts.append(path("M15.5 27.5 Q21 33.5 26.5 27.5", fill="none", stroke=INK, stroke_width=2.3,
                      stroke_linecap="round"))
    parts.append(path("M18.2 30 Q21 32.3 23.8 30", fill="#d9465f"))
    return doc(FACE, FACE, *parts)


def face_hurt(wobble=0.0):
    parts = []
    for ex, flip in ((14.5, 1), (27.5, -1)):
        parts.append(path("M%g %g L%g %g L%g %g" % (ex - 4.5 * flip, 13 + wobble, ex + 3 * flip, 17,
                                                   ex - 4.5 * flip, 21 - wobble),
                          fill="none", stroke=INK, stroke_width=2.4, stroke_linecap="round",
                          stroke_linejoin="round"))
    parts.append(path("M14 31 Q16.5 %g 19 31 T24 31 T29 31" % (27 + wobble), fill="none", stroke=INK,
                      stroke_width=2.2, stroke_linecap="round"))
    parts.append(path("M34 6 Q37.5 11 35.5 13.5 Q32 14 32.4 10.5 Z", fill="#bfeaff", stroke=INK,
                      stroke_width=1.4))
    return doc(FACE, FACE, *parts)


# ---------------------------------------------------------------- aiming ray

ARROW_W, ARROW_H = 40, 352


def arrow():
    """The far end is the top row (v = 0), the arm's root the bottom row."""
    parts = [lin("ray", [(0, "#fff6c8", 0.0), (0.35, "#fff6c8", 0.22), (1, "#ffe38a", 0.5)], 0, 0, 0, 1),
             lin("edge", [(0, "#ffffff", 0.0), (1, "#ffffff", 0.7)], 0, 0, 0, 1)]
    parts.append(path("M20 2 L33 %g L7 %g Z" % (ARROW_H, ARROW_H), fill="url(#ray)"))
    parts.append(path("M20 2 L33 %g M20 2 L7 %g" % (ARROW_H, ARROW_H), fill="none", stroke="url(#edge)",
                      stroke_width=1.5))
    for i in range(7):
        y = 40 + i * 44
        a = 0.25 + 0.55 * (i / 6.0)
        w = 5 + 5 * (i / 6.0)
        parts.append(path("M%g %g L20 %g L%g %g" % (20 - w, y + 9, y, 20 + w, y + 9), fill="none",
                          stroke="#ffffff", stroke_opacity=a, stroke_width=3, stroke_linecap="round",
                          stroke_linejoin="round"))
    return doc(ARROW_W, ARROW_H, *parts)

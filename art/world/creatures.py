"""Creatures, drawn facing left at the size of their object box (the game
mirrors the sprite for the other direction where it needs to)."""

import math

from svgkit import (INK, CREAM, PINK, PINK_LIGHT, YELLOW, HAZARD_GREEN, HAZARD_GREEN_DARK, HAZARD_PURPLE,
                    HAZARD_PURPLE_DARK, HAZARD_PURPLE_LIGHT, TEAL, TEAL_LIGHT, ORANGE, blur, circle, doc,
                    ellipse, group, lin, rad, path, poly_d, smooth_d, outlined, rotate, mix)


def mirror(w, body):
    return '<g transform="translate(%g 0) scale(-1 1)">%s</g>' % (w, body)


def eye(x, y, r, angry=False, look=(-0.3, 0.1), red=False):
    out = circle(x, y, r, fill="#ffffff", stroke=INK, stroke_width=2)
    out += circle(x + look[0] * r, y + look[1] * r, r * 0.55, fill="#c0203a" if red else INK)
    out += circle(x + look[0] * r - r * 0.2, y + look[1] * r - r * 0.25, r * 0.18, fill="#ffffff")
    if angry:
        out += path("M%g %g L%g %g" % (x - r * 1.3, y - r * 1.5, x + r * 1.1, y - r * 0.7), stroke=INK,
                    stroke_width=3, stroke_linecap="round")
    return out


# ---------------------------------------------------------------- shark 250 x 150

SHARK = (250, 150)
SHARK_BODY = HAZARD_PURPLE
SHARK_BELLY = "#e4dcef"


def _shark_side(tail_deg, mouth=0.0, fin=0.0):
    grad = lin("sb", [(0, mix(SHARK_BODY, "#ffffff", 0.15)), (0.6, SHARK_BODY), (1, HAZARD_PURPLE_DARK)])
    tail = rotate([(200, 70), (244, 22), (236, 75), (244, 128), (200, 86)], tail_deg, 200, 78)
    tail_d = smooth_d(tail, tension=0.25)
    jaw_drop = 16 * mouth
    body = [(18, 70 - mouth * 8), (50, 44), (110, 34), (170, 50), (205, 72), (205, 86), (160, 104),
            (100, 112), (52, 104), (28, 92 + jaw_drop * 0.3)]
    parts = [grad, lin("belly", [(0, "#ffffff"), (1, SHARK_BELLY)])]
    parts.append(outlined(tail_d, HAZARD_PURPLE_DARK))
    # far pectoral fin behind the body
    parts.append(outlined(poly_d(rotate([(100, 100), (128, 136), (122, 104)], -fin * 8, 110, 102)),
                          HAZARD_PURPLE_DARK))
    parts.append(outlined(poly_d([(96, 38), (122, 2), (140, 40)]), SHARK_BODY))
    parts.append(outlined(smooth_d(body, tension=0.5), "url(#sb)"))
    parts.append(path(smooth_d([(30, 88), (70, 100), (120, 106), (165, 98), (150, 108), (100, 113), (50, 104)],
                               tension=0.5), fill="url(#belly)", fill_opacity=0.9))
    for gx in (70, 78, 86):
        parts.append(path("M%g 62 Q%g 72 %g 82" % (gx, gx - 4, gx), fill="none", stroke=INK, stroke_width=2))
    if mouth > 0:
        m = [(18, 70 - mouth * 8), (58, 80), (26, 92 + jaw_drop)]
        parts.append(outlined(poly_d(m), "#3b0f2a"))
        for i in range(4):
            t = i / 4.0
            x = 22 + t * 32
            parts.append(path("M%g %g l4 7 l4 -7 Z" % (x, 70 - mouth * 8 + t * 10), fill="#ffffff", stroke=INK,
                              stroke_width=1))
            parts.append(path("M%g %g l4 -7 l4 7 Z" % (x + 2, 92 + jaw_drop - t * 12), fill="#ffffff",
                              stroke=INK, stroke_width=1))
    else:
        parts.append(path("M24 86 Q42 92 58 84", fill="none", stroke=INK, stroke_width=2.2, stroke_linecap="round"))
        parts.append(path("M30 88 l3 4 l3 -4 M40 90 l3 4 l3 -4", fill="#ffffff", stroke=INK, stroke_width=1))
    parts.append(eye(48, 60, 7, angry=True, red=mouth > 0))
    parts.append(outlined(poly_d(rotate([(110, 92), (146, 128), (136, 96)], fin * 10, 118, 94)), SHARK_BODY))
    return "".join(parts)


def shark_swim(phase, left=True):
    s = math.sin(phase * 2 * math.pi)
    body = _shark_side(14 * s, 0.0, s)
    return doc(*SHARK, body if left else mirror(SHARK[0], body))


def shark_attack(mouth, phase, left=True):
    s = math.sin(phase * 2 * math.pi)
    body = _shark_side(20 * s, mouth, s)
    return doc(*SHARK, body if left else mirror(SHARK[0], body))


def shark_front(squash):
    """Head-on view, the middle of a turn: reads the same whichever way the shark
    is turning, so both turn animations use it."""
    cx, cy = 125, 76
    rx = 42 + 16 * squash
    parts = [lin("sb", [(0, mix(SHARK_BODY, "#ffffff", 0.15)), (1, HAZARD_PURPLE_DARK)])]
    parts.append(outlined(poly_d([(cx - 12, cy - 34), (cx, cy - 72), (cx + 12, cy - 34)]), SHARK_BODY))
    for sgn in (-1, 1):
        parts.append(outlined(poly_d([(cx + sgn * rx * 0.6, cy + 14), (cx + sgn * (rx + 40), cy + 46),
                                      (cx + sgn * rx * 0.8, cy + 28)]), HAZARD_PURPLE_DARK))
    parts.append(outlined(smooth_d([(cx, cy - 44), (cx + rx, cy - 4), (cx + rx * 0.7, cy + 34), (cx, cy + 46),
                                    (cx - rx * 0.7, cy + 34), (cx - rx, cy - 4)], tension=0.6), "url(#sb)"))
    parts.append(ellipse(cx, cy + 24, rx * 0.6, 16, fill=SHARK_BELLY))
    parts.append(path("M%g %g Q%g %g %g %g" % (cx - 22, cy + 22, cx, cy + 32, cx + 22, cy + 22), fill="none",
                      stroke=INK, stroke_width=2.5, stroke_linecap="round"))
    parts.append(eye(cx - rx * 0.55, cy - 4, 7, look=(0, 0.2)) + eye(cx + rx * 0.55, cy - 4, 7, look=(0, 0.2)))
    return doc(*SHARK, *parts)


# ---------------------------------------------------------------- eel 300 x 75

EEL = (300, 75)


def eel(phase):
    n = 40
    centre = []
    for i in range(n + 1):
        t = i / float(n)
        x = 18 + t * 270
        amp = 4 + 14 * t
        y = 38 + amp * math.sin(2 * math.pi * (t * 1.4 - phase))
        centre.append((x, y))
    top, bottom = [], []
    for i, (x, y) in enumerate(centre):
        t = i / float(n)
        half = 14 * (1 - t) ** 0.7 + 2.2
        if i < n:
            dx, dy = centre[i + 1][0] - x, centre[i + 1][1] - y
        else:
            dx, dy = x - centre[i - 1][0], y - centre[i - 1][1]
        d = math.hypot(dx, dy)
        nx, ny = -dy / d, dx / d
        top.append((x - nx * half, y - ny * half))
        bottom.append((x + nx * half, y + ny * half))
    head = [(6, centre[0][1] + 2)]
    outline = head + top + bottom[::-1]
    fin = [(x - 0, y - 5) for x, y in top[6:-2]]
    parts = [lin("eb", [(0, mix(HAZARD_GREEN, "#ffffff", 0.2)), (0.5, HAZARD_GREEN), (1, HAZARD_GREEN_DARK)])]
    parts.append(path(smooth_d(fin + top[6:-2][::-1], closed=True, tension=0.3), fill=HAZARD_PURPLE, stroke=INK,
                      stroke_width=2, stroke_linejoin="round"))
    parts.append(outlined(smooth_d(outline, tension=0.4), "url(#eb)"))
    for i in range(5, n - 4, 4):
        x, y = centre[i]
        parts.append(circle(x, y - 2, 2.6 * (1 - i / float(n)) + 1.2, fill=YELLOW, fill_opacity=0.75))
    hx, hy = centre[1]
    parts.append(eye(hx + 4, hy - 5, 4.5, angry=True))
    parts.append(path("M6 %g Q14 %g 22 %g" % (hy + 4, hy + 8, hy + 5), fill="none", stroke=INK, stroke_width=2,
                      stroke_linecap="round"))
    return doc(*EEL, *parts)


# ---------------------------------------------------------------- blowfish 200 x 200

BLOWFISH = (200, 200)


def blowfish(puff, flap=0.0):
    """puff 0 = relaxed little fish, 1 = full spiky ball (drawn 62% of the frame)."""
    cx, cy = 100, 100
    r = 36 + 26 * puff
    rx, ry = r * (1.25 - 0.25 * puff), r * (0.92 + 0.08 * puff)
    parts = [rad("bf", [(0, "#f4ffc0"), (0.55, HAZARD_GREEN), (1, HAZARD_GREEN_DARK)], cx=0.4, cy=0.35, r=0.75)]
    # tail and fins
    tail = [(cx + rx - 4, cy), (cx + rx + 22, cy - 16 - 6 * flap), (cx + rx + 18, cy), (cx + rx + 22, cy + 16 + 6 * flap)]
    parts.append(outlined(poly_d(tail), HAZARD_PURPLE))
    spikes = []
    n = 22
    for i in range(n):
        a = 2 * math.pi * i / n
        bx, by = cx + math.cos(a) * rx * 0.96, cy + math.sin(a) * ry * 0.96
        length = 4 + 16 * puff
        tx, ty = cx + math.cos(a) * (rx + length), cy + math.sin(a) * (ry + length)
        px, py = -math.sin(a) * 4, math.cos(a) * 4
        spikes.append(poly_d([(bx - px, by - py), (tx, ty), (bx + px, by + py)]))
    parts.append(path(" ".join(spikes), fill=CREAM, stroke=INK, stroke_width=2, stroke_linejoin="round"))
    parts.append(outlined(smooth_d([(cx + math.cos(a) * rx, cy + math.sin(a) * ry)
                                    for a in [2 * math.pi * i / 16 for i in range(16)]], tension=0.9), "url(#bf)"))
    parts.append(path("M%g %g Q%g %g %g %g" % (cx - rx * 0.8, cy + ry * 0.35, cx, cy + ry * 0.85, cx + rx * 0.8,
                                               cy + ry * 0.35), fill=CREAM, fill_opacity=0.55))
    for sx, sy in ((0.1, -0.5), (0.45, -0.2), (0.3, 0.2), (-0.1, -0.1), (0.6, -0.55)):
        parts.append(circle(cx + sx * rx, cy + sy * ry, 3 + 3 * puff, fill=HAZARD_PURPLE, fill_opacity=0.85))
    parts.append(outlined(poly_d([(cx - rx * 0.1, cy + ry * 0.2), (cx + rx * 0.25, cy + ry * 0.45 + 10 * flap),
                                  (cx + rx * 0.3, cy + ry * 0.15)]), HAZARD_PURPLE))
    er = 8 + 4 * puff
    parts.append(eye(cx - rx * 0.45, cy - ry * 0.25, er, angry=puff > 0.5, look=(-0.35, 0.05)))
    mx = cx - rx * 0.98
    if puff > 0.5:
        parts.append(circle(mx + 6, cy + ry * 0.12, 4 + 2 * puff, fill="#5a1430", stroke=INK, stroke_width=2))
    else:
        parts.append(path("M%g %g q6 -4 10 0" % (mx, cy + ry * 0.1), fill="none", stroke=INK, stroke_width=2.2,
                          stroke_linecap="round"))
    return doc(*BLOWFISH, *parts)


# ---------------------------------------------------------------- jellyfish 150 x 150

JELLY = (150, 150)


def jelly(spread, pulse=0.0, sway=0.0):
    """spread 0 = streamlined rising shape, 1 = wide bell of the sinking shape."""
    cx = 75
    top = 8 + 10 * spread
    bw = 30 + 36 * spread + 4 * pulse
    bh = 52 - 16 * spread - 4 * pulse
    base = top + bh
    parts = [rad("jb", [(0, "#ffe6ff", 0.95), (0.6, HAZARD_PURPLE_LIGHT, 0.85), (1, HAZARD_PURPLE, 0.85)],
                 cx=0.5, cy=0.3, r=0.7),
             blur("glow", 3)]
    tl = 150 - base - 6
    for i, k in enumerate((-0.8, -0.45, -0.1, 0.25, 0.6, 0.9)):
        x0 = cx + k * bw * 0.85
        pts = [(x0, base - 2)]
        for j in range(1, 5):
            t = j / 4.0
            pts.append((x0 + k * spread * 18 * t + math.sin(t * 5 + i + sway * 6.28) * 5 * (0.3 + t),
                        base + tl * t * (0.75 + 0.25 * ((i % 2) == 0))))
        d = smooth_d(pts, closed=False)
        parts.append(path(d, fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"))
        parts.append(path(d, fill="none", stroke=PINK_LIGHT if i % 2 else HAZARD_PURPLE_LIGHT, stroke_width=2.4,
                          stroke_linecap="round"))
    # frilly oral arms
    for k in (-0.25, 0.2):
        x0 = cx + k * bw
        d = smooth_d([(x0, base), (x0 + 6, base + 14), (x0 - 4, base + 26), (x0 + 4, base + 40 - 10 * spread)],
                     closed=False)
        parts.append(path(d, fill="none", stroke=INK, stroke_width=9, stroke_linecap="round"))
        parts.append(path(d, fill="none", stroke=PINK, stroke_width=5, stroke_linecap="round"))
    bell = [(cx, top), (cx + bw * 0.75, top + bh * 0.25), (cx + bw, base), (cx + bw * 0.5, base - 5),
            (cx, base + 2), (cx - bw * 0.5, base - 5), (cx - bw, base), (cx - bw * 0.75, top + bh * 0.25)]
    parts.append(path(smooth_d(bell, tension=0.8), fill=HAZARD_PURPLE_LIGHT, fill_opacity=0.5, filter="url(#glow)"))
    parts.append(outlined(smooth_d(bell, tension=0.8), "url(#jb)"))
    parts.append(ellipse(cx - bw * 0.35, top + bh * 0.35, bw * 0.18, bh * 0.14, fill="#ffffff", fill_opacity=0.6))
    parts.append(eye(cx - 9, top + bh * 0.6, 4, look=(0, 0.3)) + eye(cx + 9, top + bh * 0.6, 4, look=(0, 0.3)))
    return doc(*JELLY, *parts)


# ---------------------------------------------------------------- mine 350 x 350

MINE = (350, 350)


def mine(light):
    cx, cy, r = 175, 172, 46
    parts = [rad("mb", [(0, "#7e6a9c"), (0.6, HAZARD_PURPLE_DARK), (1, "#24143a")], cx=0.38, cy=0.32, r=0.8)]
    # chain down to the sea floor
    for i in range(8):
        y = cy + r + 6 + i * 16
        parts.append(ellipse(cx, y, 4 if i % 2 else 6, 8, fill="none", stroke=INK, stroke_width=5))
        parts.append(ellipse(cx, y, 4 if i % 2 else 6, 8, fill="none", stroke="#8d99ab", stroke_width=2.5))
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        bx, by = cx + math.cos(a) * r, cy + math.sin(a) * r
        tx, ty = cx + math.cos(a) * (r + 18), cy + math.sin(a) * (r + 18)
        parts.append(path("M%g %g L%g %g" % (bx, by, tx, ty), stroke=INK, stroke_width=11, stroke_linecap="round"))
        parts.append(path("M%g %g L%g %g" % (bx, by, tx, ty), stroke=HAZARD_GREEN, stroke_width=6,
                          stroke_linecap="round"))
    parts.append(circle(cx, cy, r, fill="url(#mb)", stroke=INK, stroke_width=3))
    parts.append(path("M%g %g H%g" % (cx - r, cy, cx + r), stroke=INK, stroke_width=2, stroke_opacity=0.6))
    for i in range(6):
        a = 2 * math.pi * i / 6
        parts.append(circle(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.2, 2.5, fill="#b9a6d9"))
    glow = HAZARD_GREEN if light else HAZARD_GREEN_DARK
    parts.append(blur("g", 4))
    if light:
        parts.append(circle(cx, cy - r * 0.45, 14, fill=HAZARD_GREEN, fill_opacity=0.7, filter="url(#g)"))
    parts.append(circle(cx, cy - r * 0.45, 7, fill=glow, stroke=INK, stroke_width=2))
    parts.append(ellipse(cx - r * 0.4, cy - r * 0.45, 10, 6, fill="#ffffff", fill_opacity=0.35))
    return doc(*MINE, *parts)


def boom(step, steps):
    """Explosion frame `step` of `steps`: flash, fireball, smoke ring, bubbles."""
    cx, cy = 175, 172
    t = step / float(steps - 1)
    parts = [rad("fire", [(0, "#ffffff"), (0.3, "#fff2a0"), (0.65, ORANGE), (1, "#d13a5a", 0)]),
             rad("smoke", [(0, HAZARD_PURPLE, 0), (0.6, HAZARD_PURPLE, 0.6), (1, HAZARD_PURPLE_DARK, 0)]),
             blur("b", 3)]
    if t < 0.75:
        fr = 40 + 130 * math.sin(min(1.0, t / 0.5) * math.pi / 2)
        fade = 1.0 - max(0.0, (t - 0.35) / 0.4)
        parts.append(circle(cx, cy, fr * 1.05, fill="url(#smoke)", fill_opacity=min(1.0, t * 3)))
        parts.append(circle(cx, cy, fr, fill="url(#fire)", fill_opacity=fade))
        # jagged burst outline
        pts = []
        for i in range(24):
            a = 2 * math.pi * i / 24
            k = fr * (0.55 if i % 2 else 0.8)
            pts.append((cx + math.cos(a) * k, cy + math.sin(a) * k))
        parts.append(path(poly_d(pts), fill="#fff6c0", fill_opacity=fade * 0.9, stroke=INK,
                          stroke_width=3 * fade, stroke_linejoin="round"))
    # debris: bits of the mine's shell flying out
    if 0.1 < t < 0.9:
        for i in range(7):
            a = 2 * math.pi * i / 7 + 0.4
            d = 40 + 150 * t
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d + 40 * t * t
            parts.append(path(poly_d(rotate([(x - 8, y - 4), (x + 7, y - 6), (x + 4, y + 6)], 140 * t + i * 40, x, y)),
                              fill=HAZARD_PURPLE_DARK, stroke=INK, stroke_width=2))
    # rising bubbles take over at the end
    if t > 0.4:
        for i in range(12):
            a = i * 2.4
            x = cx + math.cos(a) * (30 + (i * 37) % 110)
            y = cy + 60 - (t - 0.4) * 260 - (i * 23) % 70
            r = 3 + (i % 4) * 2.5
            op = 1.0 if t < 0.95 else 0.5
            parts.append(circle(x, y, r, fill="#cfefff", fill_opacity=0.25 * op, stroke="#e8f8ff", stroke_width=1.5,
                                stroke_opacity=0.8 * op))
    return doc(*MINE, *parts)


# ---------------------------------------------------------------- manatee 250 x 200

MANATEE = (250, 200)
MAN_SKIN = "#c9a8a0"
MAN_DARK = "#8f6f72"


def manatee(phase):
    """Swim frame; the back (image y about 68 at the middle) is the solid top of
    its outline, so it carries a mossy, sandy ridge the hero can stand on."""
    s = math.sin(phase * 2 * math.pi)
    parts = [lin("mb", [(0, "#e3c9bf"), (0.6, MAN_SKIN), (1, MAN_DARK)])]
    tail = rotate([(196, 104), (246, 80 + 4 * s), (250, 118), (244, 150 - 4 * s), (198, 128)], 10 * s, 200, 116)
    parts.append(outlined(smooth_d(tail, tension=0.6), MAN_DARK))
    fl = rotate([(70, 128), (56, 168), (84, 160), (92, 132)], 15 * s, 80, 130)
    parts.append(outlined(smooth_d(fl, tension=0.5), MAN_DARK))
    body = [(18, 112), (30, 86), (70, 72), (125, 66), (175, 74), (210, 100), (204, 130), (160, 152),
            (100, 158), (50, 148), (22, 132)]
    parts.append(outlined(smooth_d(body, tension=0.55), "url(#mb)"))
    parts.append(path(smooth_d([(60, 76), (125, 67), (180, 78)], closed=False), fill="none", stroke="#7fb069",
                      stroke_width=7, stroke_linecap="round", stroke_opacity=0.9))
    for x, y in ((88, 72), (128, 68), (160, 72)):
        parts.append(ellipse(x, y, 7, 3.5, fill="#a9d38b", stroke=INK, stroke_width=1.2))
    parts.append(ellipse(120, 138, 60, 12, fill="#ecd8d0", fill_opacity=0.7))
    for x in (100, 140, 170):
        parts.append(path("M%g 90 q6 8 0 16" % x, fill="none", stroke=MAN_DARK, stroke_width=2, stroke_opacity=0.6))
    parts.append(ellipse(24, 116, 14, 12, fill=PINK_LIGHT, stroke=INK, stroke_width=2))
    for dx, dy in ((-4, -2), (2, 3), (6, -3)):
        parts.append(circle(24 + dx, 116 + dy, 1.2, fill=INK))
    parts.append(path("M14 124 Q22 130 32 126", fill="none", stroke=INK, stroke_width=2, stroke_linecap="round"))
    parts.append(circle(44, 100, 4.5, fill=INK) + circle(42.5, 98.5, 1.4, fill="#ffffff"))
    parts.append(path("M38 92 q6 -3 12 0", fill="none", stroke=INK, stroke_width=1.8, stroke_linecap="round"))
    parts.append(ellipse(52, 110, 7, 4, fill=PINK, fill_opacity=0.5))
    return doc(*MANATEE, *parts)


def manatee_front(squash):
    cx, cy = 125, 112
    rx = 52 + 20 * squash
    parts = [lin("mb", [(0, "#e3c9bf"), (0.6, MAN_SKIN), (1, MAN_DARK)])]
    for sgn in (-1, 1):
        parts.append(outlined(smooth_d([(cx + sgn * rx * 0.7, cy + 10), (cx + sgn * (rx + 24), cy + 44),
                                        (cx + sgn * rx * 0.6, cy + 36)], tension=0.5), MAN_DARK))
    parts.append(outlined(smooth_d([(cx, cy - 46), (cx + rx, cy - 12), (cx + rx * 0.8, cy + 34), (cx, cy + 46),
                                    (cx - rx * 0.8, cy + 34), (cx - rx, cy - 12)], tension=0.7), "url(#mb)"))
    parts.append(path("M%g %g Q%g %g %g %g" % (cx - rx * 0.7, cy - 30, cx, cy - 52, cx + rx * 0.7, cy - 30),
                      fill="none", stroke="#7fb069", stroke_width=7, stroke_linecap="round"))
    parts.append(ellipse(cx, cy + 18, 24, 17, fill=PINK_LIGHT, stroke=INK, stroke_width=2))
    parts.append(path("M%g %g q10 8 20 0" % (cx - 10, cy + 26), fill="none", stroke=INK, stroke_width=2))
    parts.append(circle(cx - 22, cy - 6, 4.5, fill=INK) + circle(cx + 22, cy - 6, 4.5, fill=INK))
    return doc(*MANATEE, *parts)


# ---------------------------------------------------------------- chase boss 500 x 500

BOSS = (500, 500)


def boss(phase, bite=0.0):
    """A huge angler: sickly green with purple fins, its lure glowing."""
    s = math.sin(phase * 2 * math.pi)
    cx, cy = 250, 260
    parts = [rad("ab", [(0, "#b9e07a"), (0.6, HAZARD_GREEN_DARK), (1, "#23361a")], cx=0.35, cy=0.3, r=0.8),
             blur("lg", 8)]
    tail = rotate([(400, 250), (490, 170), (470, 260), (490, 350)], 12 * s, 410, 260)
    parts.append(outlined(poly_d(tail), HAZARD_PURPLE))
    parts.append(outlined(smooth_d([(200, 130), (260, 70), (330, 90), (360, 150)], tension=0.4), HAZARD_PURPLE))
    jaw = 60 * bite
    body = [(60, 220 - jaw * 0.4), (140, 130), (260, 110), (380, 170), (420, 260), (380, 350), (260, 400),
            (130, 380), (60, 300 + jaw)]
    parts.append(outlined(smooth_d(body, tension=0.5), "url(#ab)"))
    mouth = [(60, 220 - jaw * 0.4), (190, 262 + jaw * 0.2), (60, 300 + jaw)]
    parts.append(outlined(smooth_d(mouth, tension=0.3), "#2a0c22"))
    for i in range(6):
        x = 70 + i * 20
        yt = 226 - jaw * 0.4 + i * 6
        yb = 294 + jaw - i * 6
        parts.append(path("M%g %g l7 20 l7 -20 Z" % (x, yt), fill=CREAM, stroke=INK, stroke_width=1.5))
        parts.append(path("M%g %g l7 -20 l7 20 Z" % (x + 6, yb), fill=CREAM, stroke=INK, stroke_width=1.5))
    # lure
    lx, ly = 40 + 10 * s, 90 - 8 * s
    parts.append(path("M170 140 Q110 40 %g %g" % (lx, ly), fill="none", stroke=INK, stroke_width=6))
    parts.append(path("M170 140 Q110 40 %g %g" % (lx, ly), fill="none", stroke=HAZARD_GREEN_DARK, stroke_width=3))
    parts.append(circle(lx, ly, 26, fill="#e6ff9a", fill_opacity=0.6, filter="url(#lg)"))
    parts.append(circle(lx, ly, 12, fill="#f6ffd0", stroke=INK, stroke_width=2.5))
    parts.append(outlined(poly_d(rotate([(250, 320), (300, 400), (320, 320)], 14 * s, 280, 320)), HAZARD_PURPLE))
    for x, y in ((300, 200), (330, 280), (240, 340), (350, 230)):
        parts.append(circle(x, y, 6, fill=HAZARD_PURPLE_LIGHT, fill_opacity=0.7))
    parts.append(eye(190, 190, 20, angry=True, red=True))
    return doc(*BOSS, *parts)

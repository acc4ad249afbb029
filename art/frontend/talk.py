"""The tutorial's words, the level-2 sign, the controls picture, the cursors and
the icon."""

import math

from svgkit import (INK, WATER_DEEP, RAY, TEAL, TEAL_LIGHT, ORANGE, ORANGE_LIGHT, PINK, CREAM,
                    YELLOW, GOLD, GREY, circle, doc, ellipse, group, lin, path, rad, rect, fmt)
import fe
from fe import text, panel, gloamby, speech_bubble

# ---------------------------------------------------------------- the guide

BUBBLE_SHEET = 1024            # the guide's words are cut from 1024-pixel textures
BUBBLE_W, BUBBLE_H = 512, 200  # one cell; the game sizes the bubble to it

# Every distinct bubble of the guide, by key: its lines.
GUIDE_WORDS = {
    "hello": ["Hello, little star! Hold the", "cursor well to one side of", "you, far off, to walk to me."],
    "walk_on": ["Keep the cursor far ahead", "and walk on right. Doors", "open when you come near."],
    "jump": ["To jump, sweep the cursor", "fast up across yourself,", "from below to above."],
    "run_jump": ["Up the ledge, then at the", "gap run at it and jump:", "a running jump goes far!"],
    "follow": ["This way!", "Follow me."],
    "shoot": ["Left click a rock to shoot", "an arm and grip it. Grip", "the marked spot up there!"],
    "come": ["Well gripped! Now reel", "yourself over to me.", "The wheel reels in and out."],
    "let_go": ["You made it! Now let go:", "right click or press Space."],
    "key": ["See that key? Grip it", "with an arm and carry it", "to the locked door."],
    "below": ["Grip the rocks below you,", "not above you, and reel", "yourself along."],
    "nearly": ["Nearly there! Keep", "heading right to the", "last door."],
    "ride": ["Grip my back and I will", "carry you to the chest!"],
    "hold_on": ["Hold on tight! When we", "are over the shelf, let", "go: right click."],
    "chest": ["There is the chest!", "Click to open it."],
    "finish": ["Well done! Click once", "more to finish the tutorial."],
}

# The bubbles on each of the two textures, in cell order (two columns, five rows).
GUIDE_SHEETS = [
    ["hello", "walk_on", "jump", "follow", "shoot", "come", "let_go", "run_jump"],
    ["follow", "key", "below", "nearly", "ride", "hold_on", "chest", "finish"],
]

# The guide's seven speeches, one per tutorial stage, in the order they are
# shown. Each speech steps through its frames as the stage goes on: frame 0
# shows while the guide waits, every step of the stage moves on by one.
#   stage 0: walk up to the guide; stage 1: jump, then a running jump;
#   stage 2: grip the marked spot, reel up, reach the guide, let go; stage 3:
#   the key; stage 4: grip below; stage 5: on to the last door; stage 6: ride
#   to the chest, click.
GUIDE_SPEECHES = [
    (0, ["hello", "walk_on"]),
    (0, ["jump", "run_jump"]),
    (0, ["follow", "shoot", "come", "let_go", "follow"]),
    (1, ["follow", "key"]),
    (1, ["follow", "below"]),
    (1, ["follow", "nearly"]),
    (1, ["follow", "ride", "hold_on", "chest", "finish"]),
]


def guide_cell(sheet, key):
    """Pixel rectangle of a bubble on its texture."""
    i = GUIDE_SHEETS[sheet].index(key)
    return ((i % 2) * BUBBLE_W, (i // 2) * BUBBLE_H, BUBBLE_W, BUBBLE_H)


def guide_sheet(sheet):
    body = []
    for key in GUIDE_SHEETS[sheet]:
        x, y, w, h = guide_cell(sheet, key)
        svg = speech_bubble(w, h, GUIDE_WORDS[key], size=24, trail="down-right")
        body.append(fe.embed(svg, "b%s_" % key, x, y, w, h))
    return doc(BUBBLE_SHEET, BUBBLE_SHEET, *body)


# ---------------------------------------------------------------- the hero's thoughts

HERO_SAYS = {
    1: ["I have to jump first!"],
    2: ["I should grip the", "marked spot."],
    3: ["I must grip below", "me, not above!"],
}


def hero_says(n):
    return speech_bubble(320, 130, HERO_SAYS[n], size=23, trail="down-left", tint="#ffd9c2")


def level2_sign():
    return speech_bubble(380, 170, ["Bring five keys", "to open the gate!"], size=28, trail="down-left")


# ---------------------------------------------------------------- controls picture

def _mouse(x, y, left=False, right=False, wheel=False):
    hi = dict(fill=ORANGE_LIGHT)
    body = rect(x - 22, y - 34, 44, 68, rx=22, fill=CREAM, stroke=INK, stroke_width=3)
    if left:
        body += path("M%s %s h-22 v-10 a22 22 0 0 1 22 -22 Z" % (fmt(x), fmt(y - 2)), stroke=INK,
                     stroke_width=2, **hi)
    if right:
        body += path("M%s %s h22 v-10 a22 22 0 0 0 -22 -22 Z" % (fmt(x), fmt(y - 2)), stroke=INK,
                     stroke_width=2, **hi)
    body += path("M%s %s V%s M%s %s H%s" % (fmt(x), fmt(y - 34), fmt(y - 2), fmt(x - 22), fmt(y - 2),
                                          fmt(x + 22)), stroke=INK, stroke_width=2.5, fill="none")
    body += rect(x - 4, y - 26, 8, 16, rx=4, fill=YELLOW if wheel else GREY, stroke=INK, stroke_width=2)
    return body


def _key(x, y, label, w=54):
    return (rect(x - w / 2, y - 22, w, 44, rx=9, fill=CREAM, stroke=INK, stroke_width=3) +
            text(x, y + 8, label, 22 if len(label) > 2 else 24, fill=INK, outline=None))


def _cursor(x, y):
    return path("M%s %s l0 26 l7 -7 l6 12 l5 -2 l-6 -12 l10 0 Z" % (fmt(x), fmt(y)), fill="#ffffff",
                stroke=INK, stroke_width=2.5, stroke_linejoin="round")


def _arrow(x1, y1, x2, y2, curve=0.0, colour=YELLOW):
    mx, my = (x1 + x2) / 2 - (y2 - y1) * curve, (y1 + y2) / 2 + (x2 - x1) * curve
    a = math.atan2(y2 - my, x2 - mx)
    hx1, hy1 = x2 - 14 * math.cos(a - 0.5), y2 - 14 * math.sin(a - 0.5)
    hx2, hy2 = x2 - 14 * math.cos(a + 0.5), y2 - 14 * math.sin(a + 0.5)
    return (path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x1, y1, mx, my, x2, y2)), fill="none",
                 stroke=INK, stroke_width=8, stroke_linecap="round") +
            path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x1, y1, mx, my, x2, y2)), fill="none",
                 stroke=colour, stroke_width=4, stroke_linecap="round") +
            path("M%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (x2, y2, hx1, hy1, hx2, hy2)),
                 fill=colour, stroke=INK, stroke_width=2, stroke_linejoin="round"))


def _tile(i, caption, art):
    """One of the nine boxes, three by three, each with a picture and a caption."""
    col, row = i % 3, i // 3
    x, y = 30 + col * 283, 96 + row * 178
    return (rect(x, y, 270, 166, rx=18, fill=fe.DEEP, fill_opacity=0.55, stroke=INK, stroke_width=2.5) +
            group(art, transform="translate(%s %s)" % (x, y)) +
            "".join(text(x + 135, y + 132 + k * 24, c, 19, fill=CREAM, width=3.5)
                    for k, c in enumerate(caption)))


def _rock(x, y, w):
    return rect(x, y, w, 14, rx=7, fill="#4c86a0", stroke=INK, stroke_width=2.5)


def controls():
    """The controls explained in pictures; F1 shows and hides it in a level."""
    w, h = 900, 660
    tiles = [
        (["Hold the cursor beside", "Gloamby to move"],
         gloamby(90, 62, 64, prefix="c1") + _arrow(140, 62, 190, 62) + _cursor(205, 48)),
        (["Sweep the cursor up", "across him to jump"],
         _arrow(135, 112, 135, 16) + gloamby(135, 62, 56, prefix="c2") + _cursor(141, 8)),
        (["Left click: shoot the", "arm at the cursor"],
         _mouse(50, 64, left=True) + gloamby(128, 78, 50, prefix="c3") +
         _arrow(150, 60, 210, 24, colour=ORANGE_LIGHT) + _cursor(214, 14)),
        (["Gripping arms reel", "you to the cursor"],
         _rock(150, 14, 100) + path("M118 80 Q150 50 196 28", fill="none", stroke=ORANGE, stroke_width=7,
                                   stroke_linecap="round") +
         gloamby(110, 84, 50, prefix="c4") + _arrow(150, 100, 205, 72, curve=-0.2) + _cursor(222, 40)),
        (["The wheel reels", "the arm in and out"],
         _mouse(80, 62, wheel=True) + _arrow(130, 70, 130, 20) + _arrow(170, 20, 170, 70)),
        (["Right click or Space", "lets go"],
         _mouse(60, 62, right=True) + _key(170, 62, "Space", w=110)),
        (["Escape pauses", "the game"], _key(135, 60, "Esc", w=80)),
        (["F1 shows and hides", "this picture"], _key(135, 60, "F1", w=70)),
        (["N skips to the", "next song"],
         _key(110, 60, "N") + path("M162 72 V40 L186 34 V64", fill="none", stroke=INK, stroke_width=4,
                                   stroke_linejoin="round") +
         ellipse(154, 72, 9, 7, fill=YELLOW, stroke=INK, stroke_width=2.5) +
         ellipse(178, 66, 9, 7, fill=YELLOW, stroke=INK, stroke_width=2.5)),
    ]
    body = [panel(2, 2, w - 4, h - 4, r=36, opacity=0.94), fe.title(w, h, "Controls", 56, y=72)]
    for i, (caption, art) in enumerate(tiles):
        body.append(_tile(i, caption, art))
    return doc(w, h, *body)


# ---------------------------------------------------------------- cursors

def cursor_menu():
    """A little golden star; the menus spin it."""
    return doc(64, 64, lin("cm", [(0, "#fff0b0"), (1, GOLD)]),
               path(fe.star_d(32, 33, 28, 13), fill="url(#cm)", stroke=INK, stroke_width=3,
                    stroke_linejoin="round"),
               circle(28, 27, 4, fill="#ffffff", fill_opacity=0.8))


def cursor_crosshair():
    """The aiming ring; its notch points along the selected arm (up at rotation 0)."""
    ring = dict(fill="none", stroke_linecap="round")
    body = circle(32, 34, 20, stroke=INK, stroke_width=7, **ring)
    body += circle(32, 34, 20, stroke=CREAM, stroke_width=3.5, **ring)
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        x1, y1 = 32 + math.cos(r) * 12, 34 + math.sin(r) * 12
        x2, y2 = 32 + math.cos(r) * 28, 34 + math.sin(r) * 28
        if a == 270:
            continue
        seg = "M%s %s L%s %s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2))
        body += path(seg, stroke=INK, stroke_width=6, **ring) + path(seg, stroke=CREAM, stroke_width=2.5, **ring)
    body += path("M32 2 L41 18 L23 18 Z", fill=ORANGE_LIGHT, stroke=INK, stroke_width=2.5,
                 stroke_linejoin="round")
    body += circle(32, 34, 3.5, fill=ORANGE_LIGHT, stroke=INK, stroke_width=2)
    return doc(64, 64, body)


# ---------------------------------------------------------------- icon

def icon():
    s = 256
    return doc(s, s, rad("ib", [(0, "#3fc1c0"), (1, fe.DEEP)], 0.5, 0.35, 0.75),
               circle(128, 128, 122, fill="url(#ib)", stroke=INK, stroke_width=6),
               fe.bubbles([(196, 64, 12), (214, 40, 7)]),
               gloamby(126, 140, 200, rot=-8, prefix="ic"))

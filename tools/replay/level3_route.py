#!/usr/bin/env python3
"""Writes replays/level3.txt from the shipwreck's route: honest input (cursor
moves and clicks) found by playing the level in the simulator, step by step
(see stepper.py for how a step is played and for the options).

    tools/replay/level3_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/level3_route.py SIM --try N --hero-at X,Y [--to M]
"""
from stepper import (ANY, GRIP, Course, above, arm_towards, arms, before, below, both, carried, main,
                     opened, past)


def front_grip(h):
    xs = [a["tipX"] for a in h["arms"] if a["state"] == 1]
    return max(xs) if xs else None


def back_grip(h):
    xs = [a["tipX"] for a in h["arms"] if a["state"] == 1]
    return min(xs) if xs else None


def grip_then(x, y):
    """An arm grips near (x, y)."""
    return lambda h, d: any(a["state"] == 1 and abs(a["tipX"] - x) < 160 and abs(a["tipY"] - y) < 160
                            for a in h["arms"])


# Actions:
#   ("ahead", dx, dy)      pointer at the hero + (dx, dy)
#   ("at", x, y)           pointer at a world point
#   ("shoot", x, y)        pointer at (x, y), then a left click: the arm
#                          nearest that side shoots
#   ("letgo",)             a right click: the gripping arm on the far side
#                          from the pointer lets go
#   ("letgo all",)         right clicks until no arm grips
#   ("hold", x, y, n)      pointer kept on a world point for n passes (while
#                          an arm grips, the arms reel towards it)
#   ("jump", lean)         the pointer swept up across the hero
#   ("wait", n)            nothing for n passes
# Steps: (name, trigger, action, goal, horizon).
def fore(h, way):
    xs = [a["tipX"] * way for a in h["arms"] if a["state"] == 1]
    return max(xs) * way if xs else None


def hind(h, way):
    xs = [a["tipX"] * way for a in h["arms"] if a["state"] == 1]
    return min(xs) * way if xs else None


def swing(tag, way=1, roof=None, lo=30, hi=65, reel=260):
    """One hand-over-hand move along a roof (way 1 to the right, -1 to the
    left): an arm shot up ahead grips, the hindmost grip lets go, the hero
    reels on under the new one."""
    if way < 0:
        lo, hi = 180 - hi, 180 - lo
    return [
        (tag + " grab", both(GRIP, arm_towards(lo, hi)), ("arm", lo, hi),
         lambda h, d, h0: fore(h, way) is not None and (fore(h, way) - fore(h0, way)) * way > 60
         and (roof is None or high(h) > roof - 60), 90),
        (tag + " let go", ANY, ("letgo back", way),
         lambda h, d, h0: arms(h, 1) >= 1 and (hind(h, way) - hind(h0, way)) * way > 40, 40),
        (tag + " reel", ANY, ("reel", 120 * way, -20, reel),
         lambda h, d, h0: (h["x"] - fore(h0, way)) * way > -40, reel),
    ]


def high(h):
    return max((a["tipY"] for a in h["arms"] if a["state"] == 1), default=-1e9)


def swing2(tag, way=1, roof=None, lo=30, hi=65, reel=260):
    """The same move with the letting go and the reeling in one step."""
    first = swing(tag, way, roof, lo, hi, reel)[0]
    return [first, (tag + " on", ANY, ("letgo reel", way, 120 * way, -20, reel),
                    lambda h, d, h0: arms(h, 1) >= 1 and (hind(h, way) - hind(h0, way)) * way > 40
                    and (h["x"] - fore(h0, way)) * way > -40, reel + 20)]


def gauntlet(tag, way, until, roof, lo=30, hi=65, n=40, quick=None):
    """Swings along a roof until the hero hangs beyond x = until: the swings
    left over are skipped."""
    beyond = lambda h, d: (h["x"] - until) * way > 0
    move = lambda k: (swing2 if quick is not None and k >= quick else swing)("%s %d" % (tag, k), way, roof, lo, hi)
    return [step + (beyond,) for k in range(n) for step in move(k)]


def has_grip(h, d, h0=None):
    return arms(h, 1) > 0


ANY3 = lambda h, d, h0: True
HELD = lambda h, d, h0: arms(h, 1) > 0
LET = lambda h, d, h0: arms(h, 1) == 0


def roof_grip(roof):
    return lambda h, d, h0: high(h) > roof - 60


def reel_to(way, dx=40):
    """Reeling under the foremost grip until the hero hangs by it."""
    return lambda h, d, h0: (h["x"] - fore(h0, way)) * way > -dx


def climb(tag, aim, box, hold, hangs, first=False, lean=None, then=None):
    """One hold up a climb: once the hero hangs 150-380 px below it, an arm
    shot up grips the hold's underside (inside box), he reels up under it,
    the old grip lets go, and the pointer off to one side (lean) turns him
    until an arm points at the next hold (then)."""
    lo, hi = aim
    x0, x1, y0, y1 = box
    grips = lambda h, d, h0: any(a["state"] == 1 and x0 < a["tipX"] < x1 and y0 < a["tipY"] < y1
                                 for a in h["arms"])
    only = lambda h, d, h0: arms(h, 1) > 0 and all(x0 < a["tipX"] < x1 and y0 < a["tipY"] < y1
                                                  for a in h["arms"] if a["state"] == 1)
    # Reeled in on both holds, the old one let go only once the hero hangs
    # under the new one: he does not swing into the walls.
    below_it = lambda h, d: y0 - 380 < h["y"] < y0 - 150
    steps = [(tag + " grab", both(arm_towards(lo, hi), below_it), ("arm", lo, hi), grips, 90),
             (tag + " reel", ANY, ("hold",) + hold + (300,), lambda h, d: hangs(h), 300)]
    if not first:
        steps.append((tag + " let go", ANY, ("letgo toward",) + hold, only, 40))
    if lean:
        steps.append((tag + " lean", ANY, ("hold",) + lean + (200,), arm_towards(*then), 200))
    return steps


ROUTE = [
    # The start hall, its lift, the ledge, and a run over the manatees' backs
    # with a quick grip on each of the last two as the hero leaps the gap;
    # then down the shaft into the hold.
    ("to the manatees", ANY, ("ahead", 300, 0), lambda h, d: h["x"] > 4000 and h["y"] > 2420, -2600),
    ("tug manatee 3", past(4100), ("shoot", 4470, 2440), lambda h, d: h["x"] > 4420 and h["y"] > 2420, -600),
    ("onto manatee 3", ANY, ("letgo ahead", 300, 0), lambda h, d: h["x"] > 4470 and h["y"] > 2420, -400),
    ("tug manatee 4", past(4470), ("shoot", 4810, 2450), lambda h, d: h["x"] > 4760 and h["y"] > 2400, -600),
    ("down the shaft", ANY, ("letgo ahead", 300, 0), lambda h, d: h["x"] > 5300 and h["y"] < 1000, 2500),
    ("the hold's lift", lambda h, d: h["x"] > 5380 and h["y"] < 1300, ("ahead", -200, 200),
     lambda h, d: h["y"] > 1650, 2500),
    ("along the deck", above(1650), ("ahead", 300, 0), lambda h, d: h["x"] > 5750 and 1580 < h["y"] < 1720, 900),
    ("the deck's lift", past(6450), ("hold", 6600, 2000, 400), lambda h, d: h["y"] > 2520 and carried(d, 0), 1500),
    ("through door 1", above(2520), ("ahead", 300, 0), lambda h, d: h["x"] > 7540 and h["y"] < 2600, 1800),
    ("halt", ANY, ("ahead", -150, 150), lambda h, d: h["x"] < 7640, 100),
    # The passage floor's spikes: along the roof, arm over arm.
    ("A first grip", both(before(7700), arm_towards(60, 110)), ("arm", 60, 110), roof_grip(2620), 80),
    ("A reel", ANY, ("reel", 120, -20, 260), reel_to(1), 300),
] + gauntlet("A", 1, 10700, 2795) + [
    ("A drop", ANY, ("letgo all",), LET, 60),
    ("to the drop", ANY, ("ahead", 300, 0), lambda h, d: h["y"] < 1500, 2500),
    # The middle tunnel, back to the left, its spikes again along the roof.
    ("middle tunnel", below(1450), ("ahead", -300, 0), before(11950), 1500),
    ("B first grip", arm_towards(70, 120), ("arm", 70, 120), roof_grip(1690), 80),
    ("B reel", ANY, ("reel", -120, -20, 260), reel_to(-1), 300),
] + gauntlet("B", -1, 8850, 1690, 20, 50) + [
    ("B drop", ANY, ("letgo all",), LET, 60),
    ("to the bottom", ANY, ("ahead", -300, 0), lambda h, d: h["y"] < 750, 2500),
    ("the key", ANY, ("ahead", -200, 0), lambda h, d: carried(d, 1), 600),
    # The bottom tunnel to the right: the current, the long spikes.
    ("bottom tunnel", ANY, ("ahead", 300, 0), past(8700), 1500),
    ("halt again", ANY, ("ahead", -150, 150), ANY3, 30),
    ("C first grip", both(before(8950), arm_towards(60, 110)), ("arm", 60, 110), roof_grip(975), 80),
    ("C reel", ANY, ("reel", 120, -20, 260), reel_to(1), 300),
] + gauntlet("C", 1, 12850, 975, 20, 50, quick=6) + [
    ("C drop", ANY, ("letgo all",), LET, 60),
    # The chimney: its lift, ridden up the middle clear of the spikes on
    # its walls; then a grip under the ledge at its top, one under the beam
    # above, one on the roof over the pillar, and a drop onto the pillar.
    ("to the chimney", ANY, ("ahead", 300, 0), past(13330), 1500),
    ("ride its lift", ANY, ("hold", 13422, 1800, 900), lambda h, d: h["y"] > 1950 and 13330 < h["x"] < 13510, 900),
] + climb("ledge", (45, 85), (13455, 13530, 2315, 2365), (13430, 2340),
          lambda h: h["y"] > 2230 and h["x"] < 13470, first=True, lean=(13250, 2600), then=(90, 140)) \
  + climb("beam", (90, 140), (13310, 13392, 2580, 2620), (13390, 2600), lambda h: h["y"] > 2480 and h["x"] < 13440,
          lean=(13650, 2900), then=(40, 90)) \
  + climb("roof", (40, 90), (13500, 13780, 2770, 2820), (13680, 2795), lambda h: h["y"] > 2660 and h["x"] > 13560) \
  + [
    ("drop on the pillar", ANY, ("letgo all",), LET, 60),
    ("onto the pillar", ANY, ("ahead", 300, 0), lambda h, d: h["x"] > 13700 and h["y"] > 2620, 600),
    ("down the hole", ANY, ("ahead", 300, 0), lambda h, d: h["y"] < 1000, 1500),
    ("deep tunnel", below(760), ("ahead", 300, 0), past(16750), 2500),
    ("the deep lift", ANY, ("hold", 17120, 1500, 800), lambda h, d: h["x"] > 16900 and h["y"] > 1350, 800),
    ("off the lift", ANY, ("ahead", -300, 0), lambda h, d: h["x"] < 16500 and 1320 < h["y"] < 1420, 900),
    ("last tunnel", ANY, ("ahead", -300, 0), lambda h, d: h["x"] < 15040 and h["y"] > 2450, 2500),
    ("to door 2", ANY, ("ahead", 300, 0), lambda h, d: opened(d, 1), 1500),
    ("to the chest", ANY, ("ahead", 300, 0), None, 2000),
]



COURSE = Course(3, "level3", ROUTE, "replays/level3.txt",
                "# Level 3, the shipwreck, from the start to the chest. Written by\n"
                "# tools/replay/level3_route.py: pointer moves and clicks.\n")

if __name__ == "__main__":
    main(COURSE)

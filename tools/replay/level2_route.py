#!/usr/bin/env python3
"""Writes replays/level2.txt from the gate level's route: honest input (cursor
moves and clicks) found by playing the level in the simulator, step by step
(see stepper.py for how a step is played and for the options).

    tools/replay/level2_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/level2_route.py SIM --try N --hero-at X,Y [--to M]
"""
from stepper import ANY, Course, arm_towards, arms, both, carried, main


ANY3 = lambda h, d, h0: True
LET = lambda h, d, h0: arms(h, 1) == 0


# Climbing on the arms: ledges a band (195) apart, alternately on the right
# (x 325 to 520 from the shaft's west edge) and the left (x 130 to 325) of a
# shaft. Standing on one (near the inner end of a right ledge, against the
# wall on a left one, so that the shot up clears the right ledge over its
# end), the hero grips the underside of the ledge two bands up with an arm
# shot straight up, reels up under it, swings over onto the ledge between on
# the other side and lets go there. The west chimney is such a shaft over
# the start shelf (floor 2145); the pit under the trench is another (floor
# 325), its last ledge the trench's raised east floor.
class Shaft:
    def __init__(self, name, dx, floor, right_wall=False):
        # right_wall: on a right ledge the hero stands against the wall too
        # (safer than near its end, but the swing back over is longer).
        self.name, self.dx, self.floor = name, dx, floor
        self.right = (460, 620) if right_wall else (395, 395)

    def top(self, j):
        return self.floor + 195 * j

    def x(self, j):
        return self.dx + (self.right[0] if j % 2 == 0 else 195)

    def place_x(self, j):
        return self.dx + (self.right[1] if j % 2 == 0 else 60)

    def on(self, j, tol=110):
        top, x = self.top(j), self.x(j)
        return lambda h, d: abs(h["x"] - x) < tol and top + 30 < h["y"] < top + 100

    def climb(self, j):
        """From ledge j onto ledge j + 1."""
        top, x = self.top(j), self.x(j)
        roof = top + 325
        way = -1 if j % 2 == 0 else 1
        on = self.on(j + 1, 90)
        tag = "%s %d" % (self.name, j)
        return [
            ("place " + tag, ANY, ("hold", self.place_x(j), top + 63, 300), self.on(j, 25), 300),
            ("up " + tag, both(self.on(j, 45), arm_towards(80, 100)), ("up",),
             lambda h, d: any(a["state"] == 1 and abs(a["tipY"] - roof) < 25 and abs(a["tipX"] - x) < 100
                              for a in h["arms"]), 90),
            ("hang " + tag, ANY, ("hold", x, roof + 100, 300), lambda h, d: h["y"] > roof - 110, 300),
            ("swing " + tag, ANY, ("hold", x + 420 * way, roof - 110 if way < 0 else roof + 35, 300), on, 300),
            ("off " + tag, on, ("letgo all",), lambda h, d, h0: arms(h, 1) == 0 and on(h, d), 80),
        ]

    def climbs(self, first, last):
        steps = []
        for j in range(first, last):
            steps += self.climb(j)
        return steps

    def descent(self, first, last):
        """Rolling off each ledge onto the one a band below on the other side."""
        steps = []
        for j in range(first, last, -1):
            way = 1 if j % 2 else -1
            steps.append(("down %s %d" % (self.name, j), ANY,
                          ("hold", self.x(j - 1) + 250 * way, self.top(j - 1) + 40, 400),
                          self.on(j - 1, 150), 400))
        return steps


CHIMNEY = Shaft("chimney", 0, 2145, right_wall=True)
PIT = Shaft("pit", 3315, 325, right_wall=True)


def key(k):
    return lambda h, d: carried(d, k) or d["props"]["keys"][k]["carrier"] != 0


def at(x0, x1, y0, y1):
    return lambda h, d: x0 <= h["x"] <= x1 and y0 <= h["y"] <= y1


ROUTE = [
    # West to the chimney's foot and up it, ledge by ledge, to its key.
    ("to the chimney", ANY, ("hold", 470, 2208, 900), CHIMNEY.on(0, 25), 900),
] + CHIMNEY.climbs(0, 11) + [
    ("chimney key", ANY, ("hold", 240, 4360, 100), key(1), 100),
] + CHIMNEY.descent(11, 0) + [
    # Along the start shelf to the pillar; its lift raises the hero so that
    # an arm reaches the pillar's corner, and reeling in sweeps up its key.
    ("to the pillar", ANY, ("hold", 1500, 2208, 600), at(1350, 1650, 2150, 2300), 600),
    ("pillar lift", ANY, ("hold", 1720, 2208, 250), ANY3, 250),
    ("in the lift", ANY, ("hold", 1720, 2700, 150), ANY3, 150),
    ("pillar grip", at(1550, 1800, 2350, 2700), ("shoot", 1900, 2475),
     lambda h, d: any(a["state"] == 1 and abs(a["tipX"] - 1820) < 60 and abs(a["tipY"] - 2470) < 60
                      for a in h["arms"]), 100),
    ("pillar key", ANY, ("hold", 2050, 2600, 200), key(0), 200),
    ("off the pillar", ANY, ("letgo all",), LET, 100),
    # Down to band B and west of the trench. The ferry: onto the manatee's
    # back at its west end; under the high key an arm takes it; off its
    # back at the east end, down onto the trench's raised east floor and
    # west off it into the pit, onto its ledge and down for its key.
    ("to band B", ANY, ("hold", 2700, 2300, 300), ANY3, 300),
    ("to the trench", ANY, ("hold", 3000, 1230, 900), at(2950, 3200, 1150, 1300), 900),
    ("aboard", ANY, ("seq", ("hold", 3600, 1300, 200), ("shoot", 3600, 1600)),
     both(key(2), at(3300, 3950, 1100, 1250)), 400),
    ("off the back", key(2), ("hold", 3720, 780, 800), at(3640, 3830, 740, 820), 800),
    ("into the pit", ANY, ("hold", 3400, 560, 400), at(3450, 3640, 560, 620), 400),
    ("pit key", ANY, ("hold", 3900, 388, 400), both(key(5), PIT.on(0, 60)), 400),
] + PIT.climbs(0, 2) + [
    # The lifts on the trench's east floor up to band B's east rim.
    ("trench lift", ANY, ("hold", 3960, 900, 300), lambda h, d: h["y"] > 1000, 300),
    ("to the east rim", ANY, ("hold", 4150, 1230, 500), at(4040, 4300, 1170, 1300), 500),
    # Over to the shaft and up its three lifts into the high hall.
    ("to the shaft", ANY, ("hold", 4700, 1220, 300), ANY3, 300),
    ("up the shaft", ANY, ("hold", 4700, 2500, 300), ANY3, 300),
    ("into the hall", ANY, ("hold", 5300, 2420, 300), at(5000, 5600, 2340, 2600), 300),
    # The hall: across the floor and up the lift onto its shelf, where an arm
    # takes the key over it while the shark is away; back west along the
    # floor, past the lift under the spare key.
    ("to the shelf", ANY, ("hold", 6800, 2850, 900), at(6480, 6960, 2740, 2950), 900),
    ("shark key", at(6700, 6960, 2740, 2850), ("seq", ("shoot", 6880, 3120), ("hold", 6000, 2700, 600)),
     both(key(4), at(5500, 6400, 2340, 2560)), 700),
    ("back west", ANY, ("hold", 5300, 2400, 700), at(4900, 5500, 2340, 2500), 700),
    # Left to the shaft and down its left wall; across band B to the wide
    # shaft and down to the gate corridor.
    ("down the shaft", ANY, ("hold", 4650, 2300, 200), ANY3, 200),
    ("to band B again", ANY, ("hold", 4480, 1250, 1250), ANY3, 1250),
    ("to the corridor", ANY, ("hold", 5250, 900, 400), ANY3, 400),
    ("in the corridor", ANY, ("hold", 5330, 400, 700), at(5250, 5700, 500, 700), 700),
    # Along the corridor to the gate; the keys open its doors as the hero
    # passes, and on to the chest.
    ("to the chest", ANY, ("hold", 6336, 640, 1500), None, 1500),
]


COURSE = Course(2, "level2", ROUTE, "replays/level2.txt",
                "# Level 2, the gate, from the start to the chest. Written by\n"
                "# tools/replay/level2_route.py: pointer moves and clicks.\n", retries=80)


if __name__ == "__main__":
    main(COURSE)

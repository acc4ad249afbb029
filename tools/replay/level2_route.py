#!/usr/bin/env python3
"""Writes replays/level2.txt from the gate level's route: honest input (cursor
moves and clicks) found by playing the level in the simulator, step by step
(see stepper.py for how a step is played and for the options).

    tools/replay/level2_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/level2_route.py SIM --try N --hero-at X,Y [--to M]
"""
from stepper import ANY, Course, both, carried, main


ANY3 = lambda h, d, h0: True


def key(k):
    return lambda h, d: carried(d, k) or d["props"]["keys"][k]["carrier"] != 0


def at(x0, x1, y0, y1):
    return lambda h, d: x0 <= h["x"] <= x1 and y0 <= h["y"] <= y1


def ferry_home(h, d):
    """The trench's ferry (the second manatee) is at its west end, by band
    B's west floor: a person waits there for it to come back."""
    return d["props"]["manatees"][1]["x"] < 3470


ROUTE = [
    # West into the chimney: its lift carries the hero up through its key,
    # and he walks out again under its east wall.
    ("up the chimney", ANY, ("hold", 150, 2208, 900), key(1), 900),
    # Along the start shelf to the pillar; its lift raises the hero over the
    # pillar's top, and with the pointer held over the pillar he comes down
    # on it through its key.
    ("to the pillar", ANY, ("hold", 1500, 2208, 600), at(1350, 1650, 2150, 2300), 600),
    ("pillar lift", ANY, ("hold", 1720, 2700, 200), ANY3, 200),
    ("pillar key", ANY, ("hold", 2150, 2550, 500), key(0), 500),
    # Down to band B and west of the trench. The ferry: onto the manatee's
    # back at its west end (waiting at the edge for it to come back), and
    # along it to the key over its middle, which an arm takes in passing;
    # off its back at the east end, down onto the trench's raised east floor
    # and west off it into the pit, where its key lies; east along the pit's
    # floor under the raised floor to the lifts in the shaft beside the
    # trench, and off them up the stairs to band B's east rim.
    ("to band B", ANY, ("hold", 2700, 2300, 300), ANY3, 300),
    ("to the trench", ANY, ("hold", 3000, 1230, 900), at(2950, 3200, 1150, 1300), 900),
    ("aboard", ferry_home, ("hold", 3600, 1300, 300), both(key(2), at(3330, 3900, 1100, 1250)), 500),
    ("off the back", key(2), ("hold", 3720, 780, 800), at(3640, 3830, 740, 820), 800),
    ("into the pit", ANY, ("hold", 3300, 400, 600), at(3250, 3750, 325, 460), 600),
    ("pit key", ANY, ("hold", 3800, 390, 400), key(5), 400),
    ("to the pit's lifts", ANY, ("hold", 4300, 390, 600), lambda h, d: h["x"] > 4100 and h["y"] > 950, 600),
    ("to the east rim", ANY, ("ahead", 300, 0), at(4560, 4850, 1170, 2400), 600),
    # Over to the shaft and up its three lifts into the high hall.
    ("to the shaft", ANY, ("hold", 4770, 1230, 300), ANY3, 300),
    ("up the shaft", ANY, ("hold", 4700, 2500, 300), ANY3, 300),
    ("into the hall", ANY, ("hold", 5300, 2420, 300), at(5000, 5600, 2340, 2600), 300),
    # The hall: the lift under the spare key stands just east of the
    # shaft's mouth, clear of the manatee's ride (a lift under its beat
    # pinned a hero to its belly); up through the key, and back west off
    # the lift and down the shaft's left wall, west of its currents.
    ("spare key", ANY, ("hold", 4990, 2420, 600), key(3), 600),
    ("down the shaft", ANY, ("hold", 4460, 1250, 600), at(4300, 4600, 1170, 1600), 600),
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

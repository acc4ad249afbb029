#!/usr/bin/env python3
"""Writes levels/level1.lvl, the kelp forest's rock, from a list of carved
rooms. Cells are addressed by column c (x = 65 c) and row-from-the-bottom b
(y = 65 b); a floor "at b" means the rock ends at y = 65 b.

Three storeys: the shelf where the hero starts (going right), the canopy
above it (going back left), and the tunnel at the bottom (right again, to the
chest), joined by the lifts at the far right and the shaft at the far left.
Over the tunnel's second half runs the gallery, reached by the chimney's
lift, where the key waits beyond a wall at its far left end.

    tools/replay/level1_layout.py [OUT]
"""
import sys

COLS, ROWS = 180, 58
grid = [["#"] * COLS for _ in range(ROWS)]


def put(c, b, ch):
    if 0 <= c < COLS and 0 <= b < ROWS:
        grid[ROWS - 1 - b][c] = ch


def get(c, b):
    if 0 <= c < COLS and 0 <= b < ROWS:
        return grid[ROWS - 1 - b][c]
    return "#"


def water(c0, c1, b0, b1):
    for c in range(c0, c1 + 1):
        for b in range(b0, b1 + 1):
            put(c, b, ".")


def rock(c0, c1, b0, b1, ch="#"):
    for c in range(c0, c1 + 1):
        for b in range(b0, b1 + 1):
            put(c, b, ch)


def stairs(c0, frm, to):
    """Like a ramp, but each row's slope is followed by a level column to
    land on: a slope of one row in two columns, gentle enough to be walked
    up with the pointer held well to the side."""
    step = 1 if to > frm else -1
    for k in range(abs(to - frm)):
        b = frm + step * k
        c = c0 + 2 * k
        if step > 0:   # rising to the right: slope, then landing
            ramp(c, b, b + 1)
            rock(c + 1, c + 1, b - 1, b)
        else:          # rising to the left: landing, then slope
            rock(c, c, b - 2, b - 1)
            ramp(c + 1, b, b - 1)


def room(c0, c1, floor, roof):
    """Water over columns c0..c1 from the floor (rock ends at 65 floor) up
    to the roof (rock starts at 65 roof)."""
    water(c0, c1, floor, roof - 1)


def ramp(c0, frm, to):
    """A walkable slope starting at column c0 from floor frm to floor to, one
    row a column; the water above it must be carved already."""
    n = abs(to - frm)
    for k in range(n):
        c = c0 + k
        if to < frm:   # falling to the right
            top = frm - 1 - k
            put(c, top, "\\")
        else:          # rising to the right
            top = frm + k
            put(c, top, "/")
        rock(c, c, min(frm, to) - 1, top - 1)


# ---------------------------------------------------------------- the shelf
# Floor at b 33 (y 2145) under the hero's start (640, 2240); roof at b 41.
room(7, 22, 33, 41)             # the start
room(23, 39, 35, 41)            # the first ledge, 2 cells up,
stairs(19, 33, 35)              # walked up: a new player meets no jump yet
room(40, 52, 38, 41)            # 3 cells higher again, under the roof,
stairs(34, 35, 38)              # and stairs again: the first grip waits for the
                                # pit, under a low roof like the tutorial's
room(53, 57, 33, 41)
ramp(53, 38, 33)                # down into the kelp valley ...
room(58, 62, 30, 41)
ramp(58, 33, 30)
room(61, 80, 30, 41)            # ... whose floor is at b 30
room(81, 103, 34, 41)           # 4 cells up (the valley's lift) to b 34,
room(104, 109, 33, 41)          # the pit: 1 below either side, so a hero
room(110, 120, 34, 41)          # who walks in walks out again;
rock(98, 114, 40, 40)           # its low roof, gripped to swing over it
room(121, 155, 33, 41)
ramp(121, 34, 33)               # down again to the shelf floor

# ------------------------------------------------- the lifts to the canopy
# Two lifts, one over the other, carry the hero up the shaft at the shelf's
# end to the landing (b 43) on its right and the canopy's mouth on its left,
# under a low roof that the arms can reach; one who misses either edge falls
# back into the lifts.
room(156, 160, 33, 48)
room(161, 163, 43, 48)
room(164, 171, 43, 52)
room(141, 155, 43, 48)          # the gap's roof is low

# --------------------------------------------------------------- the canopy
# Floor at b 43 (y 2795), roof at b 52, going left.
room(71, 140, 43, 52)
room(100, 112, 45, 52)          # the second ledge, 2 cells up from the right,
stairs(113, 45, 43)             # walked up as the first was
room(66, 70, 43, 49)
room(50, 65, 46, 49)            # the second wall: 3 cells, faced from the
room(61, 65, 44, 46)            # right and walked up by a third flight of
stairs(60, 46, 43)              # stairs (the lip over it was missed by half
                                # the people who aimed at it from afar)
room(7, 49, 43, 52)
room(1, 6, 43, 52)

# ---------------------------------------------------------------- the shaft
# From the canopy's left end down past the shelf to the tunnel.
room(1, 4, 12, 43)
room(5, 6, 23, 27)              # a niche in its wall, where kelp grows

# --------------------------------------------------------------- the tunnel
# Floor at b 12 (y 780), going right to the door and the chest room.
room(1, 99, 12, 21)
room(27, 37, 21, 26)            # the mine's hall, over a mound
for k in range(1, 4):           # stairs up the mound (plain steps of a cell
    rock(26 + 2 * k, 34, 12, 11 + k)  # held a walking hero under the mine),
stairs(26, 12, 16)              # on rock filled up under each flight ...
rock(34, 34, 12, 15)
ramp(35, 16, 12)                # ... and a slope down its far side
rock(40, 57, 18, 20)            # the pit's low roof, gripped to cross it
room(46, 51, 11, 12)            # the pit: 1 below the near side, 2 below
rock(52, 57, 12, 12)            # the far one, swung over; a hero who drops
stairs(48, 11, 13)              # in walks out up the stairs at its far end
rock(58, 99, 16, 20)            # a long low stretch, spikes on its roof
# The key's gallery: the cave above the low stretch runs left to a wall of
# 3 cells, walked up by a last flight of stairs (a grip on the roof over its
# foot left the hero hanging at the lip, not over it); the key lies at the
# far end of the ledge on top (over the pit's roof).
room(66, 99, 17, 23)
room(42, 65, 20, 23)
room(61, 65, 18, 20)
stairs(60, 20, 17)
room(100, 117, 12, 16)          # a low stretch under the key's cave
room(118, 122, 12, 21)          # the lift chimney up to the key's cave, its
rock(116, 122, 12, 12)          # floor a cell up (stairs from the left), so
stairs(114, 12, 13)             # that the lift carries the hero well over the
                                # cave's floor, to step off onto it
rock(118, 119, 16, 16)          # the cave's floor runs on over the chimney's
                                # left part: a hero the jet lets down lands on it
room(100, 117, 17, 21)          # the cave
room(123, 135, 17, 21)
room(123, 147, 12, 16)          # the low tunnel to the door
room(136, 139, 12, 21)          # the downdraught back into it
room(148, 151, 12, 15)          # the door's slot
room(152, 163, 12, 21)          # the chest room

# ------------------------------------------------------------- surfaces
for c in range(COLS):
    for b in range(ROWS):
        if get(c, b) == "#" and get(c, b + 1) == ".":
            put(c, b, "s" if b < 25 else '"')


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "levels/level1.lvl"
    with open(out, "w") as f:
        f.write("; Written by tools/replay/level1_layout.py: change the rooms there\n"
                "; and run it again rather than editing this grid by hand.\n")
        f.write("name Kelp Forest\nsize %d %d\ngrid\n" % (COLS, ROWS))
        for row in grid:
            f.write("".join(row) + "\n")
        f.write("end\n")


if __name__ == "__main__":
    main()

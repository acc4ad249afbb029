#!/usr/bin/env python3
"""Writes replays/level2.txt from the gate level's route: honest input (cursor
moves and clicks) found by playing the level in the simulator.

Each step of the route waits until its trigger holds for the hero, then does
what a player's hands would (move the pointer, click, hold the pointer on a
point while an arm reels); it succeeds when its goal holds within its horizon
and the hero was not hurt on the way. If it does not, the action is tried a
few passes later, and so on. What is written is only input.

The tool is incremental: every accepted step is kept in a checkpoint with the
script up to it, so that a run with --from N replays only from step N on
(after a change to the level every step must be redone).

    tools/replay/level2_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/level2_route.py SIM --try N --hero-at X,Y [--to M]
        (plays steps N..M from a hero placed at X, Y: one stretch on its own)
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

EVERY = 8
RETRIES = range(80)
CHECKPOINT = os.path.join(tempfile.gettempdir(), "level2_route.ckpt.json")


def arms(h, state):
    return sum(1 for a in h["arms"] if a["state"] == state)


def angle(h, a):
    return math.degrees(math.atan2(a["tipY"] - h["y"], a["tipX"] - h["x"]))


def arm_towards(lo, hi):
    """Some idle arm points between lo and hi degrees (0 is right, 90 up):
    a shot now flies that way."""
    return lambda h, d: any(a["state"] == 0 and lo <= angle(h, a) <= hi for a in h["arms"])


def carried(d, k):
    return d["props"]["keys"][k]["carrier"] != 0


def past(x, ylo=-1e9, yhi=1e9):
    return lambda h, d: h["x"] > x and ylo < h["y"] < yhi


def both(*tests):
    return lambda h, d: all(t(h, d) for t in tests)


ANY = lambda h, d: True


# Actions:
#   ("ahead", dx, dy)      pointer at the hero + (dx, dy)
#   ("at", x, y)           pointer at a world point
#   ("shoot", x, y)        pointer at (x, y), then a left click: the arm
#                          nearest that side shoots
#   ("up",)                the pointer straight over the hero, then a click
#   ("letgo",)             a right click: the gripping arm on the far side
#                          from the pointer lets go
#   ("letgo all",)         right clicks until no arm grips
#   ("hold", x, y, n)      pointer kept on a world point for n passes (while
#                          an arm grips, the arms reel towards it)
#   ("jump", lean)         the pointer swept up across the hero
#   ("wait", n)            nothing for n passes
#   ("seq", a, b, ...)     the actions one after another, as one step
# Steps: (name, trigger, action, goal, horizon).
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


def run(sim, script, frames, hero_at=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("".join(l + "\n" for l in script))
        path = f.name
    state = path + ".json"
    cmd = [sim, "--seed", "1", "--level", "2", "--input", path, "--frames", str(frames),
           "--until-state", "10,11,14", "--state", state, "--state-every", str(EVERY)]
    if hero_at:
        cmd += ["--hero-at", hero_at]
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(tempfile.gettempdir(), "level2_route_home"))
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    rows = []
    with open(state) as f:
        for line in f:
            d = json.loads(line)
            d.pop("frontEnd", None)
            rows.append(d)
    os.unlink(path)
    os.unlink(state)
    return rows


def act(frame, h, action):
    kind = action[0]
    x, y = h["x"], h["y"]
    if kind == "ahead":
        return ["%d cursor %.0f %.0f" % (frame, x + action[1], y + action[2])]
    if kind == "at":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2])]
    if kind == "shoot":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2]),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)]
    if kind == "up":
        # The pointer straight over the hero (so that he does not roll) and
        # a click: the arm pointing up shoots.
        return ["%d cursor %.0f %.0f" % (frame, x, y + 250),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)]
    if kind == "letgo":
        return ["%d button right down" % frame, "%d button right up" % (frame + 2)]
    if kind == "letgo all":
        out = []
        for k in range(5):
            out += ["%d button right down" % (frame + 6 * k), "%d button right up" % (frame + 6 * k + 2)]
        return out
    if kind == "jump":
        lean = action[1]
        sweep = [(lean * 0.3, -60), (lean * 0.5, 20), (lean * 0.7, 110), (lean, 200)]
        return ["%d cursor %.0f %.0f" % (frame + k, x + jx, y + jy) for k, (jx, jy) in enumerate(sweep)]
    if kind == "hold":
        return ["%d cursor %.0f %.0f" % (f, action[1], action[2])
                for f in range(frame, frame + action[3], 4)]
    if kind == "wait":
        return []
    if kind == "seq":
        # Several actions one after another, as one step.
        out = []
        for sub in action[1:]:
            out += act(max(frame, last_frame(out) + 1), h, sub)
        return out
    raise SystemExit("unknown action %r" % (action,))


def meets(goal, r, hit):
    if goal.__code__.co_argcount == 3:
        return goal(r["hero"], r, hit["hero"])
    return goal(r["hero"], r)


def last_frame(lines):
    return max((int(l.split()[0]) for l in lines), default=0)


def show(d):
    h = d.get("hero")
    where = "(%.0f, %.0f) hp %s arms %s" % (h["x"], h["y"], h["health"], [a["state"] for a in h["arms"]]) \
        if h else "-"
    return "frame %d state %d hero %s" % (d["frame"], d["gameState"], where)


def play(sim, steps, lines, frame, rows, hero_at, log, keep=lambda accepted: None):
    """Plays steps from (lines, frame) with rows the simulator's states so far;
    returns the list of accepted (name, lines, frame)."""
    accepted = []
    for name, trigger, action, goal, horizon, *unless in steps:
        if unless:
            if not rows or rows[-1]["frame"] < frame:
                rows = run(sim, lines, frame + 2000, hero_at)
            now = next((r for r in rows if r["frame"] >= frame and r.get("hero")), None)
            if now and unless[0](now["hero"], now):
                accepted.append((name, list(lines), frame))
                continue
        done = False
        search = frame
        # A negative horizon: the goal is checked, but the next step may act
        # at once (a quick grip let go of while it still flies).
        at_once = horizon < 0
        horizon = abs(horizon)
        for _ in RETRIES:
            need = search + horizon + 200
            if not rows or rows[-1]["frame"] < need and rows[-1]["gameState"] == 8:
                rows = run(sim, lines, need + 2000, hero_at)
            hit = next((r for r in rows if r["frame"] > search and r.get("hero")
                        and r["gameState"] == 8 and trigger(r["hero"], r)), None)
            if hit is None:
                log("  %s: trigger never holds; last %s" % (name, show(rows[-1])))
                break
            at = hit["frame"] + 1
            trial = lines + act(at, hit["hero"], action)
            end = max(at + horizon, last_frame(trial) + 1)
            after = run(sim, trial, end, hero_at)
            search = at + 8
            if any(r["gameState"] == 10 for r in after):
                log("  %s at %d: the hero dies" % (name, at))
                continue
            if goal is None:
                ok_at = next((r["frame"] for r in after if r["gameState"] in (11, 14)), None)
            else:
                ok_at = next((r["frame"] for r in after if r["frame"] > at and r.get("hero") and
                              r["gameState"] == 8 and meets(goal, r, hit)), None)
            ok = ok_at is not None
            # The next step looks for its trigger once this one's goal holds
            # and its hands are done (a held pointer is held to the end).
            until = max(at if at_once else (ok_at or at), last_frame(trial))
            if action[0] in ("hold", "wait"):
                until = max(until, at + action[-1])
            # Hurt while waiting for the trigger, on the way to the goal or
            # while the hands finish; what happens after is the next step's.
            hp0 = next((r["hero"]["health"] for r in after if r["frame"] >= frame and r.get("hero")),
                       hit["hero"]["health"])
            hurt = any(r.get("hero") and r["hero"]["health"] < hp0
                       for r in after if ok and frame <= r["frame"] <= max(ok_at or 0, until))
            if ok and not hurt:
                lines = trial
                frame = until
                rows = after
                done = True
                log("step %-22s at %6d hero (%5.0f, %5.0f) -> goal at %6d" %
                    (name, at, hit["hero"]["x"], hit["hero"]["y"], ok_at))
                accepted.append((name, list(lines), frame))
                keep(accepted)
                break
            log("  %s at %d: %s; %s" % (name, at, "hurt" if ok else "goal not met", show(after[-1])))
        if not done:
            return accepted, False
    return accepted, True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--out", default="replays/level2.txt")
    ap.add_argument("--from", dest="start", type=int, default=0)
    ap.add_argument("--to", type=int, default=None)
    ap.add_argument("--try", dest="trial", type=int, default=None)
    ap.add_argument("--hero-at", default=None)
    args = ap.parse_args()
    log = lambda s: print(s, flush=True)
    names = [s[0] for s in ROUTE]

    if args.trial is not None:
        steps = ROUTE[args.trial:args.to]
        accepted, ok = play(args.sim, steps, [], 0, [], args.hero_at, log)
        if accepted:
            with open(os.path.join(tempfile.gettempdir(), "level2_route.try.txt"), "w") as f:
                f.write("".join(l + "\n" for l in accepted[-1][1]))
        log("stretch %s" % ("plays" if ok else "fails"))
        return

    saved = []
    if args.start > 0 and os.path.exists(CHECKPOINT):
        saved = json.load(open(CHECKPOINT))
        saved = [s for i, s in enumerate(saved[:args.start]) if i < len(names) and s[0] == names[i]]
    lines, frame = (saved[-1][1], saved[-1][2]) if saved else ([], 0)
    log("resuming after %d steps at frame %d" % (len(saved), frame))
    steps = ROUTE[len(saved):args.to]
    keep = lambda accepted: json.dump(saved + [list(a) for a in accepted], open(CHECKPOINT, "w"))
    accepted, ok = play(args.sim, steps, lines, frame, [], None, log, keep)
    saved += [list(a) for a in accepted]
    json.dump(saved, open(CHECKPOINT, "w"))
    if not ok or args.to is not None:
        log("stopped after %d of %d steps" % (len(saved), len(ROUTE)))
        return
    lines = saved[-1][1]
    rows = run(args.sim, lines, 60000)
    log("end: %s" % show(rows[-1]))
    if rows[-1]["gameState"] not in (11, 14):
        raise SystemExit("the route does not reach the chest")
    # Each step watched its own stretch; the whole replay is checked once
    # more, since a step's late hurt could fall between two windows.
    health = [r["hero"]["health"] for r in rows if r.get("hero")]
    hurts = [i for i in range(1, len(health)) if health[i] < health[i - 1]]
    if hurts:
        raise SystemExit("the hero is hurt %d times on the way" % len(hurts))
    with open(args.out, "w") as f:
        f.write("# Level 2, the gate, from the start to the chest. Written by\n"
                "# tools/replay/level2_route.py: pointer moves and clicks.\n")
        f.write("".join(l + "\n" for l in lines))


if __name__ == "__main__":
    main()

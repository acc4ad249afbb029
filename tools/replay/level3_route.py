#!/usr/bin/env python3
"""Writes replays/level3.txt from the shipwreck's route: honest input (cursor
moves and clicks) found by playing the level in the simulator.

Each step of the route waits until its trigger holds for the hero, then does
what a player's hands would (move the pointer, click, hold the pointer on a
point while an arm reels); it succeeds when its goal holds within its horizon.
If it does not, the action is tried a few passes later, and so on. What is
written is only input.

The tool is incremental: every accepted step is kept in a checkpoint with the
script and the simulator's rows up to it, so that a run with --from N replays
only from step N on (after a change to the level every step must be redone).

    tools/replay/level3_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/level3_route.py SIM --try N --hero-at X,Y [--to M]
        (plays steps N..M from a hero placed at X, Y: one stretch on its own)
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

EVERY = 8
RETRIES = range(30)
CHECKPOINT = os.path.join(tempfile.gettempdir(), "level3_route.ckpt.json")


def arms(h, state):
    return sum(1 for a in h["arms"] if a["state"] == state)


def gripping(h, d=None):
    return arms(h, 1) > 0


def free(h, d=None):
    return all(a["state"] == 0 for a in h["arms"])


def angle(h, a):
    return math.degrees(math.atan2(a["tipY"] - h["y"], a["tipX"] - h["x"]))


def arm_towards(lo, hi):
    """Some idle arm points between lo and hi degrees (0 is right, 90 up):
    a shot now flies that way."""
    return lambda h, d: any(a["state"] == 0 and lo <= angle(h, a) <= hi for a in h["arms"])


def front_grip(h):
    xs = [a["tipX"] for a in h["arms"] if a["state"] == 1]
    return max(xs) if xs else None


def back_grip(h):
    xs = [a["tipX"] for a in h["arms"] if a["state"] == 1]
    return min(xs) if xs else None


def carried(d, k):
    return d["props"]["keys"][k]["carrier"] != 0


def opened(d, k):
    return d["props"]["doors"][k]["opened"]


def near(x, y, r):
    return lambda h, d: (h["x"] - x) ** 2 + (h["y"] - y) ** 2 < r * r


def past(x, ylo=-1e9, yhi=1e9):
    return lambda h, d: h["x"] > x and ylo < h["y"] < yhi


def before(x, ylo=-1e9, yhi=1e9):
    return lambda h, d: h["x"] < x and ylo < h["y"] < yhi


def above(y, xlo=-1e9, xhi=1e9):
    return lambda h, d: h["y"] > y and xlo < h["x"] < xhi


def below(y, xlo=-1e9, xhi=1e9):
    return lambda h, d: h["y"] < y and xlo < h["x"] < xhi


def both(*tests):
    return lambda h, d: all(t(h, d) for t in tests)


ANY = lambda h, d: True
GRIP = lambda h, d: gripping(h)
FREE = lambda h, d: free(h)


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



def run(sim, script, frames, hero_at=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("".join(l + "\n" for l in script))
        path = f.name
    state = path + ".json"
    cmd = [sim, "--seed", "1", "--level", "3", "--input", path, "--frames", str(frames),
           "--until-state", "10,11,14", "--state", state, "--state-every", str(EVERY)]
    if hero_at:
        cmd += ["--hero-at", hero_at]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
    if kind == "arm":
        # The idle arm pointing nearest the wanted angle is the one the
        # pointer picks: the pointer goes out along it, and it shoots.
        lo, hi = action[1], action[2]
        mid = (lo + hi) / 2.0
        idle = [a for a in h["arms"] if a["state"] == 0]
        a = min(idle, key=lambda a: abs(angle(h, a) - mid))
        t = math.radians(angle(h, a))
        px, py = x + 250 * math.cos(t), y + 250 * math.sin(t)
        return ["%d cursor %.0f %.0f" % (frame, px, py),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)]
    if kind == "reel":
        # The pointer held beside the foremost grip: that arm reels in.
        way = 1 if action[1] >= 0 else -1
        held = [a for a in h["arms"] if a["state"] == 1]
        if not held:
            return []
        tip = max(held, key=lambda a: a["tipX"] * way)
        return ["%d cursor %.0f %.0f" % (f, tip["tipX"] + action[1], tip["tipY"] + action[2])
                for f in range(frame, frame + action[3], 4)]
    if kind == "letgo reel":
        way = action[1]
        held = [a for a in h["arms"] if a["state"] == 1]
        if not held:
            return []
        tip = max(held, key=lambda a: a["tipX"] * way)
        out = ["%d cursor %.0f %.0f" % (frame, x + 250 * way, y + 60),
               "%d button right down" % (frame + 2), "%d button right up" % (frame + 4)]
        return out + ["%d cursor %.0f %.0f" % (f, tip["tipX"] + action[2], tip["tipY"] + action[3])
                      for f in range(frame + 8, frame + 8 + action[4], 4)]
    if kind == "letgo toward":
        # The pointer on the new grip: the marked arm is the one on the far
        # side, the old grip.
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2]),
                "%d button right down" % (frame + 2), "%d button right up" % (frame + 4)]
    if kind == "letgo back":
        # With the pointer ahead the marked arm is the hindmost grip.
        return ["%d cursor %.0f %.0f" % (frame, x + 250 * action[1], y + 60),
                "%d button right down" % (frame + 2), "%d button right up" % (frame + 4)]
    if kind == "letgo ahead":
        # The right button lets every gripping arm go; then on.
        return ["%d button right down" % frame, "%d button right up" % (frame + 2),
                "%d cursor %.0f %.0f" % (frame + 3, x + action[1], y + action[2])]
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
    raise SystemExit("unknown action %r" % (action,))


def meets(goal, r, hit):
    if goal.__code__.co_argcount == 3:
        return goal(r["hero"], r, hit["hero"])
    return goal(r["hero"], r)


def last_frame(lines):
    return max((int(l.split()[0]) for l in lines), default=0)


def show(d):
    h = d.get("hero")
    where = "(%.0f, %.0f) hp %s arms %s" % (h["x"], h["y"], h["health"], [
        a["state"] if a["state"] != 1 else (round(a["tipX"]), round(a["tipY"])) for a in h["arms"]]) \
        if h else "-"
    return "frame %d state %d hero %s" % (d["frame"], d["gameState"], where)


def play(sim, steps, lines, frame, rows, hero_at, log, keep=lambda accepted: None):
    """Plays steps from (lines, frame) with rows the simulator's states so far;
    returns the list of accepted (name, lines, frame)."""
    accepted = []
    # The health the route keeps: any loss between steps counts too.
    health = None
    for name, trigger, action, goal, horizon, *unless in steps:
        if health is None:
            if not rows:
                rows = run(sim, lines, frame + 2000, hero_at)
            health = next((r["hero"]["health"] for r in rows if r["frame"] >= frame and r.get("hero")), 5)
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
            # Hurt on the way to the goal (what happens after is the next step's).
            hurt = any(r.get("hero") and r["hero"]["health"] < health
                       for r in after if ok and r["frame"] <= ok_at)
            if ok and not hurt:
                lines = trial
                # The next step looks for its trigger once this one's goal holds.
                frame = max(at if at_once else ok_at, last_frame(trial))
                if action[0] in ("hold", "wait", "reel", "letgo reel"):
                    frame = max(frame, at + action[-1])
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
    ap.add_argument("--out", default="replays/level3.txt")
    ap.add_argument("--from", dest="start", type=int, default=0)
    ap.add_argument("--to", type=int, default=None)
    ap.add_argument("--try", dest="trial", type=int, default=None)
    ap.add_argument("--hero-at", default=None)
    args = ap.parse_args()
    log = lambda s: print(s, flush=True)
    names = [s[0] for s in ROUTE]

    if args.trial is not None:
        steps = ROUTE[args.trial:args.to]
        _, ok = play(args.sim, steps, [], 0, [], args.hero_at, log)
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
    with open(args.out, "w") as f:
        f.write("# Level 3, the shipwreck, from the start to the chest. Written by\n"
                "# tools/replay/level3_route.py: pointer moves and clicks.\n")
        f.write("".join(l + "\n" for l in lines))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The step player behind the level route tools: a route is a list of steps,
each (name, trigger, action, goal, horizon[, unless]).

A step waits until its trigger holds for the hero, then does what a
player's hands would (move the pointer, click, hold the pointer on a point
while an arm reels); it succeeds when its goal holds within its horizon and
the hero was not hurt on the way. If it does not, the action is tried a few
passes later, and so on. What is written is only input.

Triggers and goals take (hero, row) and goals may take the trigger's row's
hero as a third argument; a row is one line of the runner's JSON state. A
negative horizon checks the goal but lets the next step act at once. An
`unless` test, true when the step is reached, skips the step.

A tool is incremental: every accepted step is kept in a checkpoint with the
script up to it, so that a run with --from N replays only from step N on
(after a change to the level every step must be redone).

    tools/replay/levelN_route.py SIM [--out FILE] [--from N] [--to N]
    tools/replay/levelN_route.py SIM --try N --hero-at X,Y [--to M]
        (plays steps N..M from a hero placed at X, Y: one stretch on its own)
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

EVERY = 8  # passes between two rows of the runner's state
# Actions whose last number is how many passes the hands are busy.
HELD_ACTIONS = ("hold", "wait", "reel", "letgo reel")


# ------------------------------------------------------------------ tests on the hero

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




# ------------------------------------------------------------------ playing

class Course:
    """One level's route: the runner's --level, its steps, where the replay
    goes and the comment at its top, and how many times a step is tried."""

    def __init__(self, level, name, route, out, header, retries=30):
        self.level, self.name, self.route = str(level), name, route
        self.out, self.header, self.retries = out, header, retries
        self.checkpoint = os.path.join(tempfile.gettempdir(), "%s_route.ckpt.json" % name)
        # The runner keeps its own best times and settings, away from the player's.
        self.home = os.path.join(tempfile.gettempdir(), "%s_route_home" % name)


def run(course, sim, script, frames, hero_at=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("".join(l + "\n" for l in script))
        path = f.name
    state = path + ".json"
    cmd = [sim, "--seed", "1", "--level", course.level, "--input", path, "--frames", str(frames),
           "--until-state", "10,11,14", "--state", state, "--state-every", str(EVERY)]
    if hero_at:
        cmd += ["--hero-at", hero_at]
    env = dict(os.environ, XDG_DATA_HOME=course.home)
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


# ------------------------------------------------------------------ actions

def act(frame, h, action):
    """The input lines of an action begun at pass `frame` with the hero h:
      ("ahead", dx, dy)          pointer at the hero + (dx, dy)
      ("at", x, y)               pointer at a world point
      ("shoot", x, y)            pointer at (x, y), then a left click: the arm
                                 nearest that side shoots
      ("arm", lo, hi)            the idle arm pointing nearest the middle of
                                 lo..hi degrees (0 right, 90 up) shoots
      ("reel", dx, dy, n)        pointer held by the foremost grip (the
                                 hindmost for dx < 0) for n passes: it reels in
      ("letgo reel", way, dx, dy, n)  the hind grip lets go, the fore one reels
      ("letgo toward", x, y)     pointer on (x, y), right click: the grip on
                                 the far side lets go
      ("letgo back", way)        pointer ahead, right click: the hindmost lets go
      ("letgo ahead", dx, dy)    right click, then the pointer ahead
      ("letgo",) / ("letgo all",)  one right click / five
      ("jump", lean)             the pointer swept up across the hero
      ("up",)                    the pointer straight over the hero, a click
      ("hold", x, y, n)          pointer kept on a world point for n passes
      ("wait", n)                nothing for n passes
      ("seq", a, b, ...)         the actions one after another, as one step
    """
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
    if kind == "up":
        # The pointer straight over the hero (so that he does not roll) and
        # a click: the arm pointing up shoots.
        return ["%d cursor %.0f %.0f" % (frame, x, y + 250),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)]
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
    where = "(%.0f, %.0f) hp %s arms %s" % (h["x"], h["y"], h["health"], [
        a["state"] if a["state"] != 1 else (round(a["tipX"]), round(a["tipY"])) for a in h["arms"]]) \
        if h else "-"
    return "frame %d state %d hero %s" % (d["frame"], d["gameState"], where)


def play(course, sim, steps, lines, frame, rows, hero_at, log, keep=lambda accepted: None):
    """Plays steps from (lines, frame) with rows the simulator's states so far;
    returns the list of accepted (name, lines, frame)."""
    accepted = []
    for name, trigger, action, goal, horizon, *unless in steps:
        if unless:
            if not rows or rows[-1]["frame"] < frame:
                rows = run(course, sim, lines, frame + 2000, hero_at)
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
        for _ in range(course.retries):
            need = search + horizon + 200
            if not rows or rows[-1]["frame"] < need and rows[-1]["gameState"] == 8:
                rows = run(course, sim, lines, need + 2000, hero_at)
            hit = next((r for r in rows if r["frame"] > search and r.get("hero")
                        and r["gameState"] == 8 and trigger(r["hero"], r)), None)
            if hit is None:
                log("  %s: trigger never holds; last %s" % (name, show(rows[-1])))
                break
            at = hit["frame"] + 1
            trial = lines + act(at, hit["hero"], action)
            end = max(at + horizon, last_frame(trial) + 1)
            after = run(course, sim, trial, end, hero_at)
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
            if action[0] in HELD_ACTIONS:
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


def main(course):
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--out", default=course.out)
    ap.add_argument("--from", dest="start", type=int, default=0)
    ap.add_argument("--to", type=int, default=None)
    ap.add_argument("--try", dest="trial", type=int, default=None)
    ap.add_argument("--hero-at", default=None)
    args = ap.parse_args()
    log = lambda s: print(s, flush=True)
    route = course.route
    names = [s[0] for s in route]

    if args.trial is not None:
        steps = route[args.trial:args.to]
        accepted, ok = play(course, args.sim, steps, [], 0, [], args.hero_at, log)
        if accepted:
            # What the stretch played, to watch with the runner's pictures.
            with open(os.path.join(tempfile.gettempdir(), "%s_route.try.txt" % course.name), "w") as f:
                f.write("".join(l + "\n" for l in accepted[-1][1]))
        log("stretch %s" % ("plays" if ok else "fails"))
        return

    saved = []
    if args.start > 0 and os.path.exists(course.checkpoint):
        saved = json.load(open(course.checkpoint))
        saved = [s for i, s in enumerate(saved[:args.start]) if i < len(names) and s[0] == names[i]]
    lines, frame = (saved[-1][1], saved[-1][2]) if saved else ([], 0)
    log("resuming after %d steps at frame %d" % (len(saved), frame))
    steps = route[len(saved):args.to]
    keep = lambda accepted: json.dump(saved + [list(a) for a in accepted], open(course.checkpoint, "w"))
    accepted, ok = play(course, args.sim, steps, lines, frame, [], None, log, keep)
    saved += [list(a) for a in accepted]
    json.dump(saved, open(course.checkpoint, "w"))
    if not ok or args.to is not None:
        log("stopped after %d of %d steps" % (len(saved), len(route)))
        return
    lines = saved[-1][1]
    rows = run(course, args.sim, lines, 60000)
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
        f.write(course.header)
        f.write("".join(l + "\n" for l in lines))

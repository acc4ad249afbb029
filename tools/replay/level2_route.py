#!/usr/bin/env python3
"""Writes replays/level2.txt from the gate level's route, by playing it.

The route is a list of steps (name, trigger, action, goal, horizon). A step
waits until its trigger holds for the game's state, then does what a
player's hands would (move the pointer, click, fling); it is kept when its
goal holds within `horizon` passes and the hero was not hurt on the way, and
otherwise tried again a few passes later. What is written is only input.

Generation is incremental: the script and the pass each step acted at are
remembered in a cache; a build plays the remembered script once, keeps every
step whose goal still holds where it held, and plays on from the first one
that does not (or whose text changed).

    tools/replay/level2_route.py SIM build [OUT]      the whole level
    tools/replay/level2_route.py SIM try SECTION       one section, hero put at its start
    tools/replay/level2_route.py SIM build --from N    forget steps N and later
"""
import json
import os
import subprocess
import sys
import tempfile

LEVEL = "2"
EVERY = 5
CACHE = os.path.join(tempfile.gettempdir(), "level2_route.cache.json")
RETRIES = range(0, 800, 8)


def hero(d):
    return d.get("hero")


def keys(d):
    return [k["carrier"] for k in d["props"]["keys"]]


def carried(d):
    return sum(1 for c in keys(d) if c > 0)


def opened(d):
    return sum(1 for door in d["props"]["doors"] if door["opened"])


def gripping(d):
    h = hero(d)
    return h is not None and any(a["state"] == 1 for a in h["arms"])


def grips_near(x, y, r):
    """An arm holds on within r of (x, y)."""
    def test(d):
        h = hero(d)
        return h is not None and any(a["state"] == 1 and (a["tipX"] - x) ** 2 + (a["tipY"] - y) ** 2 <= r * r
                                     for a in h["arms"])
    return test


def free(d):
    h = hero(d)
    return h is not None and all(a["state"] == 0 for a in h["arms"])


def at(x0, x1, y0, y1):
    """The hero's centre inside the box."""
    def test(d):
        h = hero(d)
        return h is not None and x0 <= h["x"] <= x1 and y0 <= h["y"] <= y1
    return test


def both(*tests):
    return lambda d: all(t(d) for t in tests)


def later(n, test):
    """The test holds n passes or more after the step acted."""
    return lambda d: d["frame"] >= d["start"] + n and test(d)


def past(x):
    """The hero's centre right of x."""
    return lambda d: hero(d) is not None and hero(d)["x"] > x


def has(n):
    """n keys taken so far (carried or used)."""
    return lambda d: sum(1 for c in keys(d) if c != 0) >= n


ALWAYS = lambda d: True
END = "end"  # the goal of the last step: the level is won

# Sections: (name, hero start for trying it alone, steps). Actions:
#   ("ahead", dx, dy)        pointer at the hero + (dx, dy)
#   ("at", x, y)             pointer at a world point
#   ("shoot", x, y)          pointer at (x, y), left click, pointer kept there
#   ("letgo",)               right click: the gripping arm away from the aim lets go
#   ("drop",)                space: every arm lets go
#   ("jump", lean)           pointer swept up across the hero, leaning by lean
#   ("hold", x, y, n)        pointer kept on a world point for n passes
def rung(corner, above, box, horizon=400, trigger=ALWAYS):
    """Grip a ledge's corner, reel up over it, let go there."""
    return [
        (trigger, ("shoot",) + corner, gripping, 120),
        (ALWAYS, ("hold",) + above + (horizon,), at(*box), horizon),
        (ALWAYS, ("letgo",), free, 100),
    ]


def chimney_rungs():
    """The west chimney: blocks a band (195) tall, alternately on its left
    (right edge x = 130) and right (left edge x = 325) side."""
    steps = []
    for k in range(1, 8):
        top = 2340 + 195 * k
        if k % 2:
            steps += rung((325, top), (390, top + 140), (300, 455, top + 10, top + 140))
        else:
            steps += rung((130, top), (60, top + 140), (0, 180, top + 10, top + 140))
    return steps


def key_taken(i):
    return lambda d: keys(d)[i] != 0


SECTIONS = [
    # Along the start shelf to the pillar; its lift raises the hero so that an
    # arm reaches the pillar's corner, and reeling in sweeps up its key.
    ("pillar", (768, 2208), [
        (ALWAYS, ("hold", 1500, 2208, 300), ALWAYS, 300),
        (ALWAYS, ("hold", 1720, 2208, 250), ALWAYS, 250),
        (ALWAYS, ("hold", 1720, 2700, 150), ALWAYS, 150),
        (at(1550, 1800, 2350, 2700), ("shoot", 1900, 2475), grips_near(1820, 2470, 60), 100),
        (ALWAYS, ("hold", 2050, 2600, 200), key_taken(0), 200),
        (ALWAYS, ("letgo",), free, 100),
    ]),
    # Down to band B and to the trench's rim; into the trench between the
    # jellyfish for its key, and out on the left lift.
    ("trench", (2000, 2530), [
        (ALWAYS, ("hold", 2700, 2300, 300), ALWAYS, 300),
        (ALWAYS, ("hold", 3000, 1230, 900), at(2950, 3200, 1150, 1300), 900),
    ]),
    # The ferry: onto the manatee's back at its left end, under the high key
    # an arm takes it, off at the right end.
    ("ferry", (3100, 1230), [
        (ALWAYS, ("seq", ("hold", 3600, 1300, 200), ("shoot", 3600, 1600)),
         both(key_taken(2), at(3300, 3950, 1100, 1250)), 400),
        (key_taken(2), ("ahead", 0, 30), later(250, at(3300, 3950, 1100, 1250)), 300),
        (at(3700, 3950, 1100, 1250), ("hold", 4150, 1230, 300), at(4030, 4300, 1170, 1300), 300),
    ]),
    # Under the jellyfish for the key on the floor, when it has risen.
    ("jelly", (4100, 1230), [
        (ALWAYS, ("hold", 4300, 1230, 250), key_taken(1), 250),
    ]),
    # Over to the shaft and up its three lifts into the high hall.
    ("shaft", (4150, 1230), [
        (ALWAYS, ("hold", 4700, 1220, 300), ALWAYS, 300),
        (ALWAYS, ("hold", 4700, 2500, 300), ALWAYS, 300),
        (ALWAYS, ("hold", 5300, 2420, 300), at(5000, 5600, 2340, 2600), 300),
    ]),
    # The hall: across the floor and up the lift onto its shelf, where an arm
    # takes the key over it while the shark is away; back into the lift
    # under the high key, which an arm takes while the hero rises, and out
    # of it before the blowfish over it.
    ("hall", (5300, 2420), [
        (ALWAYS, ("hold", 6800, 2850, 900), at(6480, 6960, 2740, 2950), 900),
        (at(6700, 6960, 2740, 2850), ("shoot", 6880, 3120), key_taken(4), 100),
        (key_taken(4), ("hold", 6080, 2380, 500), at(5900, 6300, 2340, 2500), 500),
        (ALWAYS, ("hold", 5600, 2800, 400), key_taken(3), 400),
        (key_taken(3), ("hold", 5300, 2400, 500), at(4900, 5500, 2340, 2500), 500),
    ]),
    # Left to the shaft and down its left wall; across band B to the wide
    # shaft and down to the gate corridor.
    ("down", (5300, 2420), [
        (ALWAYS, ("hold", 4650, 2300, 200), ALWAYS, 200),
        (ALWAYS, ("hold", 4360, 1300, 1250), ALWAYS, 1250),
        (ALWAYS, ("hold", 5250, 900, 400), ALWAYS, 400),
        (ALWAYS, ("hold", 5330, 400, 700), at(5250, 5700, 500, 700), 700),
    ]),
    # Along the corridor to the gate; the keys open its doors as the hero
    # passes, and on to the chest.
    ("gate", (5330, 580), [
        (ALWAYS, ("hold", 6336, 640, 1500), END, 1500),
    ]),
]


def load_route():
    steps = []
    for name, start, section in SECTIONS:
        for s in section:
            steps.append((name,) + tuple(s))
    return steps


def run(sim, lines, frames, hero_at=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("".join(l + "\n" for l in lines))
        path = f.name
    state = path + ".json"
    cmd = [sim, "--seed", "1", "--level", LEVEL, "--input", path, "--frames", str(frames),
           "--until-state", "10,11,14", "--state", state, "--state-every", str(EVERY)]
    if hero_at:
        cmd += ["--hero-at", "%d,%d" % hero_at]
    env = dict(os.environ, XDG_DATA_HOME=tempfile.gettempdir() + "/level2_route_home")
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    rows = [json.loads(line) for line in open(state)]
    os.unlink(path)
    os.unlink(state)
    return rows


def act(frame, d, action):
    kind = action[0]
    h = hero(d)
    x, y = h["x"], h["y"]
    if kind == "ahead":
        return ["%d cursor %.0f %.0f" % (frame, x + action[1], y + action[2])], frame
    if kind == "at":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2])], frame
    if kind == "shoot":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2]),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)], frame + 4
    if kind == "letgo":
        return ["%d button right down" % frame, "%d button right up" % (frame + 2)], frame + 3
    if kind == "drop":
        return ["%d key 57 down" % frame, "%d key 57 up" % (frame + 2)], frame + 3
    if kind == "jump":
        lean = action[1]
        sweep = [(lean * 0.3, -60), (lean * 0.5, 20), (lean * 0.7, 110), (lean, 200)]
        return ["%d cursor %.0f %.0f" % (frame + k, x + jx, y + jy) for k, (jx, jy) in enumerate(sweep)], frame + 4
    if kind == "seq":
        # Several actions one after another, as one step.
        out = []
        for sub in action[1:]:
            new, frame = act(frame, d, sub)
            out += new
            frame += 1
        return out, frame
    if kind == "wait":
        return [], frame + action[1]
    if kind == "hold":
        # The pointer moves with the camera, so the point is written again
        # every few passes.
        return ["%d cursor %.0f %.0f" % (f, action[1], action[2])
                for f in range(frame, frame + action[3], 4)], frame + action[3]
    raise SystemExit("unknown action %r" % (action,))


def health(d):
    h = hero(d)
    return h["health"] if h else 0


def judge(rows, at_frame, horizon, goal, hp, until=0):
    """The pass the goal first holds after at_frame, or None (hurt, lost, too
    late). The hero must stay unhurt until `until` too."""
    reached = None
    for d in rows:
        if reached is not None:
            if d["frame"] > until:
                break
            if d["gameState"] == 10 or health(d) < hp:
                return None
            continue
        if d["frame"] <= at_frame:
            continue
        if d["frame"] > at_frame + horizon:
            return None
        if goal == END and d["gameState"] in (11, 14):
            return d["frame"]
        if d["gameState"] == 10 or health(d) < hp:
            return None
        if goal == END:
            pass
        elif d["gameState"] == 8 and goal(dict(d, start=at_frame)):
            reached = d["frame"]
    return reached


def frame_of(line):
    return int(line.split()[0])


def play_step(sim, step, state, rows, hero_at, min_delay=0):
    """Tries the step from the first pass after the search pass its trigger
    holds, `min_delay` passes or more later; then a few passes later each
    time. A step may act while the pointer is still held for the one
    before: the rest of that hold is dropped. The hero must not be hurt
    while he waits for the trigger."""
    name, trigger, action, goal, horizon = step
    lines, frame, end_before = state["lines"], state["frame"], state["end"]
    if trigger is ALWAYS:
        frame = max(frame, end_before - 1)
    hp = next((health(d) for d in rows if d["frame"] >= frame and hero(d)), 0)
    for delay in RETRIES:
        if delay < min_delay:
            continue
        hit = None
        for d in rows:
            if d["frame"] <= frame + delay or not hero(d) or d["gameState"] != 8:
                continue
            if health(d) < hp:
                return None
            if trigger(d):
                hit = d
                break
        if hit is None:
            return None
        start = hit["frame"] + 1
        new, end = act(start, hit, action)
        trial = [l for l in lines if frame_of(l) < start] + new
        after = run(sim, trial, max(start + horizon, end) + 10, hero_at)
        if judge(after, start, horizon, goal, hp, end) is not None:
            # The next trigger is looked for from here: during a hold, a
            # little after it starts.
            search = start + 8 if action[0] == "hold" else end
            return {"sig": signature(step), "lines": trial, "frame": search, "start": start,
                    "end": end, "delay": delay, "hp": hp,
                    "seen": "hero (%5.0f, %5.0f) hp %d keys %s" % (hero(hit)["x"], hero(hit)["y"], hp, keys(hit))}
    return None


def signature(step):
    name, trigger, action, goal, horizon = step
    return "%s %r %d" % (name, action, horizon)


def generate(sim, steps, cached, hero_at=None, keep_from=None):
    done = []
    if cached:
        rows = run(sim, cached[-1]["lines"], cached[-1]["frame"] + steps_horizon(steps, len(cached)), hero_at)
        for i, c in enumerate(cached):
            if i >= len(steps) or c["sig"] != signature(steps[i]) or (keep_from is not None and i >= keep_from):
                break
            step = steps[i]
            if judge(rows, c["start"], step[4], step[3], c["hp"], c["end"]) is None:
                break
            done.append(c)
        if done:
            print("kept %d steps, to pass %d" % (len(done), done[-1]["frame"]), flush=True)
    origin = {"lines": [], "frame": 0, "end": 0}
    backtracks = {}
    min_delay = 0
    while len(done) < len(steps):
        i = len(done)
        state = done[-1] if done else origin
        rows = run(sim, state["lines"], state["frame"] + 4000, hero_at)
        got = play_step(sim, steps[i], state, rows, hero_at, min_delay)
        min_delay = 0
        if got is None:
            # Try the step before again, a little later, a few times.
            backtracks[i] = backtracks.get(i, 0) + 1
            if done and backtracks[i] <= 6:
                last = done.pop()
                min_delay = last["delay"] + 8
                print("step %d fails: step %d again from delay %d" % (i, i - 1, min_delay), flush=True)
                continue
            save(done)
            with open(CACHE + ".partial.txt", "w") as f:
                f.write("".join(l + "\n" for l in state["lines"]))
            last = next((d for d in rows if d["frame"] >= state["frame"]), rows[-1])
            lh = hero(last)
            sys.exit("step %d (%s %r) fails; at pass %d hero (%.0f, %.0f) keys %s" %
                     (i, steps[i][0], steps[i][2], last["frame"], lh["x"], lh["y"], keys(last)))
        print("step %d %-8s at %5d %s %r" % (i, steps[i][0], got["start"], got["seen"], steps[i][2]), flush=True)
        done.append(got)
        save(done)
    save(done)
    return done[-1]["lines"], done[-1]["frame"]


def steps_horizon(steps, n):
    return max((s[4] for s in steps[:n]), default=0) + 10


def health_at(rows, frame):
    before = [d for d in rows if d["frame"] <= frame and hero(d)]
    return health(before[-1]) if before else 5


def save(done):
    with open(CACHE, "w") as f:
        json.dump(done, f)


def main():
    sim, mode = sys.argv[1], sys.argv[2]
    if mode == "try":
        section = next(s for s in SECTIONS if s[0] == sys.argv[3])
        steps = [(section[0],) + tuple(s) for s in section[2]]
        global CACHE
        CACHE = CACHE + "." + section[0]
        generate(sim, steps, None, hero_at=section[1])
        return
    out = "replays/level2.txt"
    keep_from = None
    args = sys.argv[3:]
    if "--from" in args:
        keep_from = int(args[args.index("--from") + 1])
        args = [a for a in args if a not in ("--from", str(keep_from))]
    if args:
        out = args[0]
    cached = json.load(open(CACHE)) if os.path.exists(CACHE) else None
    lines, frame = generate(sim, load_route(), cached, keep_from=keep_from)
    rows = run(sim, lines, 60000)
    print("end: pass %d state %d" % (rows[-1]["frame"], rows[-1]["gameState"]))
    with open(out, "w") as f:
        f.write("# Level 2, the gate, from the start to the chest. Written by\n"
                "# tools/replay/level2_route.py: pointer moves beside the hero, clicks and flings.\n")
        f.write("".join(l + "\n" for l in lines))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes replays/level1.txt, the kelp forest from the hero's start to the
chest, by playing the level in the simulator: honest input only (cursor
moves, clicks, the space bar).

The route is a list of steps. Each waits until its trigger holds for the
hero, then acts as a player's hands would; the step is kept when its goal
holds within its horizon without the hero being hurt. Otherwise the action
is tried again a few passes later (the hero rolls, so another arm points the
way) and so on.

Steps already found are kept in a cache beside the output, so that a change
to a later step only replays what it must:

    tools/replay/level1_route.py SIM [--from K] [--to K] [--out FILE]
    tools/replay/level1_route.py SIM --try X,Y --from K --to K   (a stretch
        played from a hero placed at X,Y, for tuning; writes nothing)

Actions:
    ("ahead", dx, dy)          pointer at the hero + (dx, dy); the camera
                               drags it along, so it stays ahead of him
    ("hold", x, y, n)          pointer kept on world point (x, y) for n passes
    ("grip", x, y, hx, hy, n)  pointer to (x, y), a left click (the arm
                               pointing nearest that way shoots), then the
                               pointer held on (hx, hy) for n passes: a
                               gripping arm reels him towards it
    ("gripr", dx, y, hx, hy, n[, hx2, hy2, n2])  the same, aimed dx beside
                               the hero, with a second hold after the first
    ("letgo", dx, dy)          the space bar: every arm lets go; then the
                               pointer at the hero + (dx, dy) (300, 0 if not
                               given)
    ("jump", lean)             the pointer swept up across the hero
    ("wait", n)                nothing for n passes
A step may give a list of actions: each is tried at each delay in turn.
"""
import json
import os
import subprocess
import sys
import tempfile

LEVEL = "1"
EVERY = 2
HOLD_REPEAT = 4
RETRIES = list(range(0, 90, 5))


def gripping(h):
    return any(a["state"] == 1 for a in h["arms"])


def free(h):
    return all(a["state"] == 0 for a in h["arms"])


def carrying(d):
    keys = d.get("props", {}).get("keys", [])
    return bool(keys) and keys[0]["carrier"] != 0


def door_open(d):
    doors = d.get("props", {}).get("doors", [])
    return bool(doors) and doors[0]["opened"]


def near(x, y, r):
    return lambda h, d: (h["x"] - x) ** 2 + (h["y"] - y) ** 2 < r * r


def box(x0, y0, x1, y1):
    return lambda h, d: x0 <= h["x"] <= x1 and y0 <= h["y"] <= y1


def both(*fs):
    return lambda h, d: all(f(h, d) for f in fs)


ANY = lambda h, d: True
FREE = lambda h, d: free(h)
GRIP = lambda h, d: gripping(h)
KEY = lambda h, d: carrying(d)
OPEN = lambda h, d: door_open(d)

# (trigger, action, goal, horizon) -- filled in below, section by section.
ROUTE = []


def step(trigger, action, goal, horizon):
    ROUTE.append((trigger, action, goal, horizon))


# The shelf: walk right, up the two flights of stairs.
step(ANY, ("ahead", 350, 0), box(1520, 2290, 99999, 99999), 1200)
step(ANY, ("ahead", 350, 0), box(2750, 2480, 99999, 99999), 1500)
# Down into the valley, up its lift, through the pit and out of it.
step(ANY, ("ahead", 350, 0), box(5300, 2240, 99999, 99999), 2000)
step(ANY, ("ahead", 350, 0), box(7300, 2220, 99999, 99999), 2000)

# On along the shelf to its end and into the shaft, whose two lifts carry
# him up; at the top, left off the current onto the canopy's floor.
step(ANY, ("ahead", 350, 0), box(10200, 2500, 99999, 99999), 3000)
step(ANY, ("ahead", -350, 0), box(0, 2800, 10000, 99999), 1500)

# The canopy, going left: under the blowfish, up the stairs onto the
# second ledge, under the jellyfish, up the third flight of stairs and on to
# the shaft at the canopy's end, and down it to the tunnel.
step(ANY, ("ahead", -350, 0), box(0, 2900, 7320, 99999), 2300)
step(ANY, ("ahead", -350, 0), box(0, 0, 400, 900), 5000)

# The tunnel, going right with the currents, up the stairs over the mound
# under the mine, through the pit and up the slope at its far end, under the
# spiked low roof, to the chimney's lift; at its top, left along the gallery
# to the key, then back and down the downdraught to the door and the chest.
step(ANY, ("ahead", 350, 0), box(2450, 0, 99999, 99999), 2000)
step(ANY, ("ahead", 350, 0), box(7300, 0, 99999, 99999), 4000)
step(ANY, ("hold", 7830, 1350, 300), box(7600, 1120, 8100, 99999), 400)
# Off the lift at its top: the pointer over the cave's floor, up and to the
# left, draws the hero out of the jet and onto it (walking on at his own
# height, he sinks back into the jet, which holds him under the floor's edge).
step(ANY, ("hold", 7500, 1250, 400), box(0, 1105, 7640, 99999), 500)
# Left along the gallery and up the stairs at its end, and on along the
# ledge to the key.
step(ANY, ("ahead", -350, 0), KEY, 5000)
# Back with the key: along the gallery and the cave, down the downdraught
# and on to the door.
step(ANY, ("ahead", 350, 0), OPEN, 5000)
step(ANY, ("ahead", 350, 0), None, 2000)


def run(sim, script, frames, hero_at=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = path + ".json"
    cmd = [sim, "--seed", "1", "--level", LEVEL, "--input", path, "--frames", str(frames),
           "--until-state", "10,11,14", "--state", state, "--state-every", str(EVERY)]
    if hero_at:
        cmd += ["--hero-at", hero_at]
    env = dict(os.environ)
    env.setdefault("XDG_DATA_HOME", tempfile.gettempdir() + "/level1-route-home")
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    rows = []
    for line in open(state):
        d = json.loads(line)
        rows.append((d["frame"], d["gameState"], d.get("hero"), d))
    os.unlink(path)
    os.unlink(state)
    return rows


def act(frame, h, action):
    """Input lines for an action started at frame, and the pass it ends."""
    kind = action[0]
    x, y = h["x"], h["y"]
    if kind == "ahead":
        return ["%d cursor %.0f %.0f" % (frame, x + action[1], y + action[2])], frame
    if kind == "hold":
        return (["%d cursor %.0f %.0f" % (f, action[1], action[2])
                 for f in range(frame, frame + action[3], HOLD_REPEAT)], frame + action[3])
    if kind == "grip":
        _, gx, gy, hx, hy, n = action
        lines = ["%d cursor %.0f %.0f" % (frame, gx, gy),
                 "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)]
        lines += ["%d cursor %.0f %.0f" % (f, hx, hy) for f in range(frame + 4, frame + 4 + n, HOLD_REPEAT)]
        return lines, frame + 4 + n
    if kind == "gripr":
        # aimed dx to the side of the hero, at height gy; a second hold may
        # follow the first (reel up first, then swing across)
        lines, end = act(frame, h, ("grip", x + action[1], action[2]) + tuple(action[3:6]))
        if len(action) > 6:
            hx, hy, n = action[6:9]
            lines += ["%d cursor %.0f %.0f" % (f, hx, hy) for f in range(end, end + n, HOLD_REPEAT)]
            end += n
        return lines, end
    if kind == "letgo":
        dx, dy = action[1:] if len(action) > 1 else (300, 0)
        return ["%d key 57 down" % frame, "%d key 57 up" % (frame + 2),
                "%d cursor %.0f %.0f" % (frame + 3, x + dx, y + dy)], frame + 3
    if kind == "jump":
        lean = action[1]
        sweep = [(lean * 0.3, -60), (lean * 0.5, 20), (lean * 0.7, 110), (lean, 200)]
        after = 350 if lean > 0 else -350
        return (["%d cursor %.0f %.0f" % (frame + k, x + jx, y + jy) for k, (jx, jy) in enumerate(sweep)]
                + ["%d cursor %.0f %.0f" % (frame + 8, x + after, y + 150)], frame + 8)
    if kind == "wait":
        return [], frame + action[1]
    raise SystemExit("unknown action %r" % (action,))


def script_of(blocks):
    return "".join(l + "\n" for b in blocks for l in b["lines"])


def solve(sim, i, blocks, frame, hero_at):
    trigger, actions, goal, horizon = ROUTE[i]
    lines = script_of(blocks)
    rows = run(sim, lines, frame + horizon + 6000, hero_at)
    first = next((r for r in rows if r[0] > frame and r[2] and trigger(r[2], r[3])), None)
    if first is None:
        return None, "never triggers; last %s" % (rows[-1][:2],)
    tries = [(d, a) for d in RETRIES for a in (actions if isinstance(actions, list) else [actions])]
    for delay, action in tries:
        hit = next((r for r in rows if r[0] >= first[0] + delay and r[2]), None)
        if hit is None or (delay and not trigger(hit[2], hit[3])):
            continue
        at = hit[0] + 1
        new, end = act(at, hit[2], action)
        after = run(sim, lines + "".join(l + "\n" for l in new), max(end, at + horizon), hero_at)
        if goal is None:
            reached = next((r for r in after if r[1] in (11, 14)), None)
        else:
            reached = next((r for r in after if r[0] >= end and r[2] and goal(r[2], r[3])), None)
        health = hit[2]["health"]
        # a little beyond the goal too: the next step acts a few passes later
        hurt = reached and any(r[1] == 10 or (r[2] and r[2]["health"] < health)
                               for r in after if at <= r[0] <= reached[0] + 40)
        if reached and not hurt:
            return {"lines": new, "frame": reached[0], "hero": [round(hit[2]["x"]), round(hit[2]["y"])],
                    "action": list(action)}, None
    return None, "no try reaches its goal (first trigger at %d, hero %.0f,%.0f)" % (
        first[0], first[2]["x"], first[2]["y"])


def main():
    args = sys.argv[1:]
    sim = args.pop(0)
    opts = {"--from": "0", "--to": str(len(ROUTE)), "--out": "replays/level1.txt", "--try": None}
    while args:
        k = args.pop(0)
        opts[k] = args.pop(0)
    start, stop, out, hero_at = int(opts["--from"]), int(opts["--to"]), opts["--out"], opts["--try"]
    # The per-step cache lives beside the other scratch files, not in the tree.
    cache = os.path.join(tempfile.gettempdir(),
                         "level1-try.steps.json" if hero_at else os.path.basename(out) + ".steps.json")
    blocks = []
    if start and os.path.exists(cache):
        blocks = json.load(open(cache))[:start]
    if len(blocks) < start and not hero_at:
        sys.exit("the cache holds only %d steps" % len(blocks))
    if hero_at:
        blocks = []
    frame = blocks[-1]["frame"] if blocks else 0
    for i in range(start, stop):
        block, why = solve(sim, i, blocks, frame, hero_at)
        if block is None:
            json.dump(blocks, open(cache, "w"))
            sys.exit("step %d %s" % (i, why))
        blocks.append(block)
        frame = block["frame"]
        print("step %d: %s at hero %s, goal at %d" % (i, block["action"], block["hero"], frame), flush=True)
        json.dump(blocks, open(cache, "w"))
    if hero_at:
        return
    rows = run(sim, script_of(blocks), 60000)
    print("end: frame %d state %d" % (rows[-1][0], rows[-1][1]))
    with open(out, "w") as f:
        f.write("# Level 1, the kelp forest, from the start to the chest; written by\n"
                "# tools/replay/level1_route.py (cursor moves, clicks and the space bar).\n")
        f.write(script_of(blocks))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes replays/level3.txt from a route: honest input (cursor moves and
clicks) found by playing the level in the simulator.

Each step of the route waits until the hero's centre meets its trigger, then
acts: "let go" clicks the right button and walks on, "ahead" moves the cursor to an offset from the hero (the camera then
carries the cursor along with him), "at" moves it to a world point, "grip"
aims at a world point and clicks so that the arm nearest it shoots and grips.
A step succeeds when its goal holds within its horizon; if it does not, the
action is tried a few frames later, and so on. What is written is only input.

    tools/replay/level3_route.py SIM [OUT]
"""
import json
import subprocess
import sys
import tempfile

ALWAYS = lambda x, y: True

# (trigger, action, goal, horizon in frames)
ROUTE = [
    (ALWAYS, ("ahead", 300, 0), lambda x, y: x > 4000 and y > 2420, 2600),   # lift, ledge, manatees 1-2
    (lambda x, y: x > 4100, ("grip", 4470, 2440), lambda x, y: x > 4420 and y > 2420, 600),
    (ALWAYS, ("let go", 300, 0), lambda x, y: x > 4470 and y > 2420, 400),
    (lambda x, y: x > 4470, ("grip", 4810, 2450), lambda x, y: x > 4760 and y > 2400, 600),
    (ALWAYS, ("let go", 300, 0), lambda x, y: x > 5300 and y < 1000, 2500),  # down the shaft
    (lambda x, y: x > 5380 and y < 1300, ("ahead", -200, 200), lambda x, y: y > 1650, 2500),  # the hold's lift
    (lambda x, y: y > 1650, ("ahead", 300, 0), lambda x, y: x > 5750 and 1580 < y < 1720, 900),
    (lambda x, y: x > 6570, ("ahead", 0, 250), lambda x, y: y > 2520, 1500),  # the deck's lift
    (lambda x, y: y > 2520, ("ahead", 300, 0), lambda x, y: x > 7750 and y < 2600, 1800),  # door 1
    (ALWAYS, ("ahead", 300, 0), lambda x, y: x > 11150 and y < 2600, 3500),  # spikes, well 1
    (ALWAYS, ("ahead", 300, 0), lambda x, y: x > 14400 and y < 2600, 3500),  # spikes, key 2, well 2
    (ALWAYS, ("ahead", 300, 0), None, 3500),                                  # door 2, well 3, chest
]
RETRIES = range(0, 120, 6)


def run(sim, script, frames):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = path + ".json"
    subprocess.run([sim, "--seed", "1", "--level", "3", "--input", path, "--frames", str(frames),
                    "--until-state", "10,11,14", "--state", state, "--state-every", "5"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rows = []
    for line in open(state):
        d = json.loads(line)
        h = d.get("hero")
        rows.append((d["frame"], d["gameState"], h["x"] if h else None, h["y"] if h else None,
                     h.get("health") if h else None))
    return rows


def act(action, frame, x, y):
    kind = action[0]
    if kind == "grip":
        return ["%d cursor %.0f %.0f\n" % (frame, action[1], action[2]),
                "%d button left down\n" % (frame + 2), "%d button left up\n" % (frame + 4)]
    if kind == "let go":
        # The right button lets every gripping arm go; then walk on.
        return ["%d button right down\n" % frame, "%d button right up\n" % (frame + 2),
                "%d cursor %.0f %.0f\n" % (frame + 3, x + action[1], y + action[2])]
    if kind == "at":
        return ["%d cursor %.0f %.0f\n" % (frame, action[1], action[2])]
    return ["%d cursor %.0f %.0f\n" % (frame, x + action[1], y + action[2])]


def main():
    sim = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else "replays/level3.txt"
    lines, frame = [], 0
    for i, (trigger, action, goal, horizon) in enumerate(ROUTE):
        done = False
        rows = run(sim, "".join(lines), frame + horizon + 4000)
        for delay in RETRIES:
            hit = next((r for r in rows if r[0] > frame + delay and r[2] is not None
                        and trigger(r[2], r[3])), None)
            if hit is None:
                break
            at = hit[0] + 1
            trial = lines + act(action, at, hit[2], hit[3])
            after = run(sim, "".join(trial), at + horizon)
            if any(r[1] == 10 for r in after):
                continue
            if goal is None:
                ok = any(r[1] in (11, 14) for r in after)
            else:
                ok = any(r[0] > at and r[2] is not None and goal(r[2], r[3]) for r in after)
            if ok:
                lines, frame, done = trial, at, True
                print("step %d at frame %d, hero (%.0f, %.0f)" % (i, at, hit[2], hit[3]), flush=True)
                break
        if not done:
            sys.exit("step %d fails; last state %s" % (i, rows[-1]))
    rows = run(sim, "".join(lines), frame + 10000)
    print("end: frame %d state %d" % (rows[-1][0], rows[-1][1]))
    with open(out, "w") as f:
        f.write("# Level 3, the shipwreck, from the start to the chest. Written by\n"
                "# tools/replay/level3_route.py: cursor moves beside the hero and clicks.\n")
        f.writelines(lines)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes replays/tutorial.txt from the tutorial's route: a list of
(trigger, action) steps. Each step waits until its trigger holds for the
hero, then does what a player's hands would: move the pointer, click, sweep
the pointer up across the hero to jump. The simulator is run in a loop: play
the script so far, find the first pass the next trigger holds, add the step.

    tools/replay/tutorial_route.py SIM [OUT]
"""
import json
import subprocess
import sys
import tempfile

LEVEL = "4"
FRAMES = 30000
EVERY = 2


def key_free(d):
    return d["props"]["keys"][0]["carrier"] == 0


def door_open(d, i):
    return d["props"]["doors"][i]["opened"]


def gripping(h):
    return any(a["state"] == 1 for a in h["arms"])


def free(h):
    return all(a["state"] == 0 for a in h["arms"])


# Triggers see the hero (centre x, y and the arms). Actions:
#   ("ahead", dx, dy)   pointer at the hero + (dx, dy)
#   ("at", x, y)        pointer at a world point
#   ("shoot", x, y)     pointer at (x, y), then a left click
#   ("click",)          a left click where the pointer is
#   ("letgo",)          a right click
#   ("jump", lean)      the pointer swept up across the hero, leaning right by lean
#   ("hold", x, y, n)   pointer kept on a world point for n passes
#   ("wait", n)         nothing for n passes (the next trigger is looked for after)
ROUTE = [
    (lambda h: True, ("ahead", 300, 0)),                       # walk: D1 opens
    (lambda h: h["x"] > 2120, ("jump", 60)),                   # up the step: D2 opens
    (lambda h: h["x"] > 2140, ("ahead", 300, 0)),
    (lambda h: h["x"] > 2950, ("hold", 3300, 380, 300)),      # into the pit, under the mark
    (lambda h: True, ("shoot", 3330, 900)),                   # grip the marked ceiling
    (gripping, ("hold", 3950, 400, 150)),                     # pay out along the pit to the guide
    (lambda h: h["x"] > 3620, ("letgo",)),                    # as the guide says
    (free, ("shoot", 3990, 520)),                             # the pit's right rim
    (gripping, ("hold", 4000, 650, 150)),                     # reel up onto it
    (lambda h: h["y"] > 470 and h["x"] > 3870, ("letgo",)),
    (free, ("ahead", 300, 0)),                                # D3 opens; down into the key room
    (lambda h: h["x"] > 4500, ("hold", 4660, 420, 120)),      # under the key on its bobber
    (free, ("shoot", 4665, 900)),                             # an arm up through it
    (free, ("hold", 4660, 420, 90), lambda d: not key_free(d)),   # missed: again
    (free, ("shoot", 4665, 900), lambda d: not key_free(d)),
    (lambda h: True, ("ahead", 300, 0)),                      # carry it to D4
    (lambda h: h["x"] > 5080, ("wait", 200), lambda d: door_open(d, 3)),
    (free, ("ahead", 300, 0)),                                # through D4
    (lambda h: h["x"] > 5780, ("hold", 5800, 700, 150)),      # up the current
    (lambda h: h["y"] > 690, ("shoot", 6080, 560)),           # grip the ledge below
    (lambda h: True, ("hold", 6200, 700, 150)),               # reel onto it
    (lambda h: h["y"] > 670 and h["x"] > 6000, ("letgo",)),
    (lambda h: True, ("ahead", 300, 0)),                      # D5 opens; on into the fifth room
    (lambda h: h["x"] > 7300, ("ahead", 300, 60)),            # up the ramp; D6 opens
    (lambda h: h["x"] > 7700, ("hold", 7990, 810, 250)),      # to the chasm's edge
    (lambda h: True, ("shoot", 8150, 1130)),                  # grip the guide's back
    (gripping, ("hold", 8200, 1300, 100)),                    # reel up onto it
    (lambda h: True, ("ahead", 0, 250)),                      # and ride
    (lambda h: h["x"] > 8520, ("letgo",)),                    # over the chest's shelf: drop
    (lambda h: True, ("ahead", 300, 0)),                      # to the chest
    (lambda h: h["x"] > 8760, ("click",)),                    # the guide's last word
    (lambda h: True, ("wait", 100)),
    (lambda h: True, ("click",)),                             # and done
]


def run(sim, script, frames, until="9,10"):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = path + ".json"
    subprocess.run([sim, "--seed", "1", "--level", LEVEL, "--input", path, "--frames", str(frames),
                    "--until-state", until, "--state", state, "--state-every", str(EVERY)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rows = []
    for line in open(state):
        d = json.loads(line)
        rows.append((d["frame"], d["gameState"], d.get("hero"), d))
    return rows


def act(frame, h, action):
    kind = action[0]
    x, y = h["x"], h["y"]
    if kind == "ahead":
        return ["%d cursor %.0f %.0f" % (frame, x + action[1], y + action[2])], frame
    if kind == "at":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2])], frame
    if kind == "shoot":
        return ["%d cursor %.0f %.0f" % (frame, action[1], action[2]),
                "%d button left down" % (frame + 1), "%d button left up" % (frame + 3)], frame + 3
    if kind == "click":
        return ["%d button left down" % frame, "%d button left up" % (frame + 2)], frame + 2
    if kind == "letgo":
        return ["%d button right down" % frame, "%d button right up" % (frame + 2)], frame + 2
    if kind == "jump":
        lean = action[1]
        sweep = [(lean * 0.3, -60), (lean * 0.5, 20), (lean * 0.7, 110), (lean, 200)]
        return ["%d cursor %.0f %.0f" % (frame + k, x + jx, y + jy)
                for k, (jx, jy) in enumerate(sweep)], frame + len(sweep)
    if kind == "hold":
        # The pointer moves with the camera, so the point is written again
        # every few passes until the hero stands under it.
        return ["%d cursor %.0f %.0f" % (f, action[1], action[2])
                for f in range(frame, frame + action[3], 4)], frame + action[3]
    if kind == "wait":
        return [], frame + action[1]
    raise SystemExit("unknown action %r" % (action,))


def main():
    sim = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else "replays/tutorial.txt"
    lines = []
    frame = 0
    for i, (trigger, action, *skip) in enumerate(ROUTE):
        rows = run(sim, "".join(l + "\n" for l in lines), FRAMES)
        if skip:
            now = next((r for r in rows if r[0] >= frame), rows[-1])
            if skip[0](now[3]):
                print("step %d skipped" % i)
                continue
        hit = next((r for r in rows if r[0] > frame and r[2] and trigger(r[2])), None)
        if hit is None:
            with open(out + ".partial", "w") as f:
                f.write("".join(l + "\n" for l in lines))
            last = rows[-1]
            sys.exit("step %d never triggers; last frame %d state %d hero %s" %
                     (i, last[0], last[1], last[2] and (round(last[2]["x"]), round(last[2]["y"]))))
        new, frame = act(hit[0] + 1, hit[2], action)
        lines += new
        print("step %d at %d: hero (%.0f, %.0f) %s" % (i, hit[0], hit[2]["x"], hit[2]["y"], action[0]))
    with open(out, "w") as f:
        f.write("# The tutorial, start to finish; written by tools/replay/tutorial_route.py.\n")
        f.write("".join(l + "\n" for l in lines))
    rows = run(sim, "".join(l + "\n" for l in lines), FRAMES)
    print("end: frame %d state %d" % (rows[-1][0], rows[-1][1]))


if __name__ == "__main__":
    main()

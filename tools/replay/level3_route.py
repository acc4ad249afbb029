#!/usr/bin/env python3
"""Writes replays/level3.txt from a route: a list of (trigger, cursor offset)
steps. Each step waits until the hero's centre meets its trigger, then moves
the cursor to the given offset from the hero (the camera then carries the
cursor along with him). The simulator is run in a loop: play the script so
far, find the first frame the next trigger holds, add that step, again.

    tools/replay/level3_route.py SIM [OUT]
"""
import json
import subprocess
import sys
import tempfile

# Triggers see the hero's centre (x, y). Offsets are (dx, dy) from it.
ROUTE = [
    (lambda x, y: True, (300, 0)),                        # walk on: lift, ledge, manatees
    (lambda x, y: x > 4120, "jump"),                      # from the second manatee's tail
    (lambda x, y: x > 4460, "jump"),                      # from the third's; then down the shaft
    (lambda x, y: x > 5350 and y < 1000, (0, 250)),       # in the hold: ride its lift straight up
    (lambda x, y: y > 1660, (300, 0)),                    # over the deck: step off to the right
    (lambda x, y: x > 6480 and y > 1580, (0, 250)),       # in the deck's lift: straight up
    (lambda x, y: y > 2520, (300, 0)),                    # at the top: over the stern's sill and on
]
FRAMES = 40000


def run(sim, script, frames, until="10,11,14"):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = path + ".json"
    subprocess.run([sim, "--seed", "1", "--level", "3", "--input", path, "--frames", str(frames),
                    "--until-state", until, "--state", state, "--state-every", "5"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rows = []
    for line in open(state):
        d = json.loads(line)
        h = d.get("hero")
        rows.append((d["frame"], d["gameState"], h["x"] if h else None, h["y"] if h else None))
    return rows


def main():
    sim = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else "replays/level3.txt"
    lines = []
    frame = 0
    for i, (trigger, step) in enumerate(ROUTE):
        rows = run(sim, "".join(lines), FRAMES)
        hit = next((r for r in rows if r[0] > frame and r[2] is not None and trigger(r[2], r[3])), None)
        if hit is None:
            sys.exit("step %d never triggers; last %s" % (i, rows[-1]))
        frame = hit[0] + 1
        if step == "jump":
            # Sweep the cursor up and forward across the hero, then hold it ahead.
            for k, (jx, jy) in enumerate([(60, -60), (90, 20), (130, 110), (170, 200), (300, 0)]):
                lines.append("%d cursor %.0f %.0f\n" % (frame + k, hit[2] + jx, hit[3] + jy))
        else:
            dx, dy = step
            lines.append("%d cursor %.0f %.0f\n" % (frame, hit[2] + dx, hit[3] + dy))
        print("step %d at frame %d, hero (%.0f, %.0f)" % (i, frame, hit[2], hit[3]))
    rows = run(sim, "".join(lines), FRAMES)
    print("end: frame %d state %d hero %s" % (rows[-1][0], rows[-1][1], rows[-1][2:]))
    with open(out, "w") as f:
        f.write("# Level 3, the shipwreck, from the start to the chest. Written by\n"
                "# tools/replay/level3_route.py; each line moves the cursor beside the hero.\n")
        f.writelines(lines)


if __name__ == "__main__":
    main()

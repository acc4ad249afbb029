#!/usr/bin/env python3
"""Plays a replay as a player who is late: every input line moved later by
the same number of seconds (reading a speech, looking around), and checks
that the level is still finished with the hero never hurt. Nothing in a
level may wait for nobody and lock a late player out.

    tools/replay/late.py SIM LEVEL REPLAY --until STATES --late 5,20,60

Exit status 0 when every lateness finishes unhurt, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

PASSES_PER_SECOND = 100  # the runner's clock: 10 ms a pass
EVERY = 4  # passes between two rows of the runner's state


def shifted(lines, passes):
    """The script with every input line `passes` later; comments stay."""
    out = []
    for line in lines:
        text = line.split("#", 1)[0].split()
        if not text:
            out.append(line.rstrip("\n"))
            continue
        out.append(" ".join([str(int(text[0]) + passes)] + text[1:]))
    return out


def last_frame(lines):
    frames = [int(l.split()[0]) for l in lines if l.split("#", 1)[0].split()]
    return max(frames, default=0)


def play(sim, level, script, until, frames, home):
    """Runs the script; returns (exit status, rows of the runner's state)."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "late.txt")
        state = os.path.join(tmp, "late.json")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        cmd = [sim, "--seed", "1", "--level", str(level), "--input", path, "--frames", str(frames),
               "--until-state", until, "--state", state, "--state-every", str(EVERY)]
        env = dict(os.environ, XDG_DATA_HOME=home)
        rc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env).returncode
        rows = [json.loads(l) for l in open(state)] if os.path.exists(state) else []
    return rc, rows


def hurts(rows):
    health = [r["hero"]["health"] for r in rows if r.get("hero")]
    return [i for i in range(1, len(health)) if health[i] < health[i - 1]]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("level")
    ap.add_argument("replay")
    ap.add_argument("--until", required=True, help="the runner's --until-state")
    ap.add_argument("--late", default="5,20,60", help="seconds, comma-separated")
    ap.add_argument("--slack", type=int, default=20000, help="passes allowed past the last input")
    args = ap.parse_args()
    lines = open(args.replay).read().splitlines()
    failed = 0
    with tempfile.TemporaryDirectory() as home:
        for late in [float(s) for s in args.late.split(",")]:
            script = shifted(lines, int(round(late * PASSES_PER_SECOND)))
            rc, rows = play(args.sim, args.level, script, args.until, last_frame(script) + args.slack, home)
            end = rows[-1] if rows else {}
            hero = end.get("hero")
            where = "hero (%.0f, %.0f)" % (hero["x"], hero["y"]) if hero else "no hero"
            hurt = hurts(rows)
            ok = rc == 0 and not hurt
            failed += not ok
            print("%5.1f s late: %s at pass %s, state %s, %s, hurt %d times" %
                  (late, "finishes" if rc == 0 else "does not finish", end.get("frame"),
                   end.get("gameState"), where, len(hurt)), flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

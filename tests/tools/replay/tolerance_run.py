#!/usr/bin/env python3
"""Runs the tolerance tool on the tutorial with a few trials and checks its
report is whole: a row for every step asked for, each tried the number of
times asked, rates and medians that agree with the counts, the overall rate
their product, and the same rows in the printed table. Rates themselves are
not judged here.

    tolerance_run.py SIM --trials N [--steps A-B]
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
TOOL = os.path.join(ROOT, "tools", "replay", "tolerance")
sys.path.insert(0, os.path.join(ROOT, "tools", "replay"))
import tutorial_tolerance  # noqa: E402


def fail(why):
    print("tolerance_run: " + why)
    sys.exit(1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("--trials", type=int, required=True)
    ap.add_argument("--steps", default=None)
    args = ap.parse_args()
    n = len(tutorial_tolerance.STEPS)
    lo, hi = (1, n) if not args.steps else map(int, args.steps.split("-"))
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "table.json")
        cmd = [sys.executable, TOOL, "4", "--sim", args.sim, "--trials", str(args.trials),
               "--seed", "1", "--jobs", "1", "--json", out]
        if args.steps:
            cmd += ["--steps", args.steps]
        run = subprocess.run(cmd, capture_output=True, text=True)
        print(run.stdout + run.stderr)
        if run.returncode != 0:
            fail("the tool ended with status %d" % run.returncode)
        report = json.load(open(out))
    rows = report["steps"]
    if [r["step"] for r in rows] != list(range(lo, hi + 1)):
        fail("steps %s reported, %d-%d asked" % ([r["step"] for r in rows], lo, hi))
    product = 1.0
    for r in rows:
        fails = len(r["failures"])
        if r["trials"] != args.trials or r["ok"] + fails != r["trials"]:
            fail("step %d: %d trials, %d ok, %d failed" % (r["step"], r["trials"], r["ok"], fails))
        if not math.isclose(r["rate"], r["ok"] / r["trials"]):
            fail("step %d: rate %s for %d of %d" % (r["step"], r["rate"], r["ok"], r["trials"]))
        if (r["medianPasses"] is None) != (r["ok"] == 0) or (r["ok"] and r["medianPasses"] < 0):
            fail("step %d: median %s with %d ok" % (r["step"], r["medianPasses"], r["ok"]))
        if not r["name"] or not r["asks"] or any(not f["why"] for f in r["failures"]):
            fail("step %d: a name, what it asks and why each trial failed are wanted" % r["step"])
        product *= r["rate"]
        line = next((l for l in run.stdout.splitlines() if l.split()[:2] == [str(r["step"]), r["name"].split()[0]]),
                    None)
        if line is None or "%d/%d" % (r["ok"], r["trials"]) not in line.replace(" ", ""):
            fail("step %d has no matching row in the printed table" % r["step"])
    if not math.isclose(report["overall"], product):
        fail("overall %s is not the product %s" % (report["overall"], product))
    if "overall (product of the steps)" not in run.stdout:
        fail("the printed table has no overall rate")
    print("tolerance_run: %d steps, %d trials each, report whole" % (len(rows), args.trials))


if __name__ == "__main__":
    main()

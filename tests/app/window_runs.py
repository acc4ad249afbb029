#!/usr/bin/env python3
"""Recorded runs in a real X window on a private Xvfb display: level 1 is
started through the menus as a person would, with the hero placed near the
chest (--hero-at), steered there with the mouse and paused once on the way;
the finished level leaves a run file. The run is then watched in the window
(--watch) and played back by the runner (--run): both must end on the pass,
at the time and with the hero (a hash of its outline, pass by pass) that the
file recorded.

usage: window_runs.py GLOAMBY GLOAMBY_SIM OUT_DIR     (status 77: skipped, no Xvfb)
"""
import os
import re
import shutil
import subprocess
import sys
import time

import window_smoke as ws


def start(s, args, log):
    s.log = open(os.path.join(s.out, log), "w+")
    s.game = subprocess.Popen(args, env=s.env, stdout=s.log, stderr=subprocess.STDOUT)
    first = ws.wait_for("the game's window", s.find_window)
    while True:
        time.sleep(1.0)
        again = s.find_window()
        if again == first:
            break
        first = again
    s.window = first
    s.xdo("windowfocus", "--sync", s.window)
    s.xdo("mousemove", "--window", s.window, "512", "384")
    time.sleep(0.5)


def to_level_1(s, x11):
    button = (512, 320)  # "New Game", then "Level 1" at the same place
    ws.wait_for("the first screen", s.states)
    while s.states()[-1] in (0, 1):
        count = len(s.states())
        s.click(*button)
        ws.wait_for("the click on an opening screen", lambda: len(s.states()) > count)
    time.sleep(1.0)
    s.click(*button)
    s.wait_state(13)
    time.sleep(1.0)
    s.click(*button)
    s.wait_state(8)
    ws.wait_for("the mouse captured in level 1", lambda: s.captured(x11), seconds=60, step=0.3)


def record(s, x11, game):
    start(s, [game, "--hero-at", "9700,870"], "record.out")
    to_level_1(s, x11)
    for _ in range(8):
        s.xdo("mousemove_relative", "--", "50", "0")
        time.sleep(0.05)
    s.xdo("key", "Escape")
    s.wait_state(12)
    time.sleep(0.5)
    s.xdo("key", "Escape")
    s.wait_state(8)
    ws.wait_for("the chest", lambda: s.states()[-1] in (11, 14), seconds=60)
    kept = ws.wait_for("the run kept", lambda: re.search(r"^run kept (\S+)$", s.output(), re.M))
    x11.close_window(int(s.window))
    if s.game.wait(timeout=20) != 0:
        ws.fail("the game closed with an error")
    return kept.group(1)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if not shutil.which("Xvfb"):
        print("window runs test: SKIPPED: Xvfb is not installed (scripts/install-deps.sh)")
        return ws.SKIP
    if not shutil.which("xdotool"):
        ws.fail("xdotool is not installed (scripts/install-deps.sh installs it)")
    game, sim, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    os.makedirs(out, exist_ok=True)
    s = ws.Session(game, out)
    try:
        s.start_display()
        x11 = ws.X(s.display)
        run = record(s, x11, game)
        print("recorded " + run, flush=True)
        start(s, [game, "--watch", run], "watch.out")
        watched = ws.wait_for("the watch to end", lambda: re.search(
            r"^watched: level 1 ended in state (\d+) at pass (\d+), (\S+) s, hero (\w+) "
            r"\(recorded: pass (\d+), (\S+) s, hero (\w+)\)$", s.output(), re.M), seconds=60)
        if s.game.wait(timeout=30) != 0:
            ws.fail("the watch ended with an error")
        state, passes, secs, hero, rpasses, rsecs, rhero = watched.groups()
        if state not in ("11", "14") or (passes, secs, hero) != (rpasses, rsecs, rhero):
            ws.fail("the watched run differs from its file: " + watched.group(0))
        print(watched.group(0), flush=True)
        r = subprocess.run([sim, "--run", run], env=s.env, capture_output=True, text=True,
                           timeout=120, cwd=os.path.dirname(os.path.abspath(__file__)) + "/../..")
        if r.returncode != 0 or '"reproduced":true' not in r.stdout:
            ws.fail("the runner does not reproduce the run: " + r.stdout + r.stderr)
        if '"passes":%s,' % passes not in r.stdout or '"heroHash":"%s"' % hero not in r.stdout:
            ws.fail("the runner ends elsewhere than the watch: " + r.stdout)
        print(r.stdout.strip(), flush=True)
        x11.close()
    finally:
        s.stop()
    print("window runs test: passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

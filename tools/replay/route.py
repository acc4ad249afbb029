#!/usr/bin/env python3
"""Turns a route (what a player means to do) into an input script (what the
player's hands do), and watches the hero play it.

    route.py compile ROUTE -o SCRIPT
    route.py watch SIM LEVEL SCRIPT [--every N] [--frames N]
    route.py steps ROUTE          (each step's first pass, to line up a watch)

A route is a list of steps, one a line, '#' starting a comment. Each step
runs for a number of passes and then the next one starts:

    hold X Y N        keep the pointer on world point (X, Y) for N passes
    ahead DX DY N     move the mouse by DX, DY (world directions) once; the
                      camera drags the pointer along, so it stays that far
                      ahead of the hero; then wait N passes
    shoot X Y N       pointer to (X, Y), click the left button, keep the
                      pointer there for N passes (a gripping arm reels the
                      hero towards it)
    letgo N           click the right button, then wait N passes
    jump X Y DX N     sweep the pointer up from just below (X, Y), where the
                      hero should be, leaning DX (a fling), then wait N passes
    sweep X Y DX N    like jump, but the pointer is placed at each point of
                      the sweep (from 60 below (X, Y) to 200 above it, leaning
                      DX), which does not depend on where the pointer was
    wait N            do nothing for N passes
    wheel K N         turn the wheel K notches, then wait N passes

The pointer is clamped to the screen around the camera, so 'hold' writes the
point again every few passes: as the camera follows the hero the pointer
reaches the point once it is on screen.
"""
import json
import subprocess
import sys

REPEAT = 4  # passes between two writes of a held point


def compile_route(lines, starts=None):
    out = []
    frame = 1
    for number, raw in enumerate(lines, 1):
        text = raw.split('#', 1)[0].split()
        if not text:
            continue
        verb, args = text[0], text[1:]
        if starts is not None:
            starts.append((frame, number, ' '.join(text)))
        try:
            nums = [float(a) for a in args]
        except ValueError:
            raise SystemExit(f"route line {number}: numbers expected")

        def need(k):
            if len(nums) != k:
                raise SystemExit(f"route line {number}: '{verb}' takes {k} numbers")

        if verb == 'hold':
            need(3)
            x, y, n = nums
            for f in range(frame, frame + int(n), REPEAT):
                out.append(f"{f} cursor {x:g} {y:g}")
            frame += int(n)
        elif verb == 'ahead':
            need(3)
            out.append(f"{frame} mouse {nums[0]:g} {-nums[1]:g}")
            frame += int(nums[2])
        elif verb == 'shoot':
            need(3)
            x, y, n = nums
            out.append(f"{frame} cursor {x:g} {y:g}")
            out.append(f"{frame + 1} button left down")
            out.append(f"{frame + 3} button left up")
            for f in range(frame + 4, frame + 4 + int(n), REPEAT):
                out.append(f"{f} cursor {x:g} {y:g}")
            frame += 4 + int(n)
        elif verb == 'letgo':
            need(1)
            out.append(f"{frame} button right down")
            out.append(f"{frame + 2} button right up")
            frame += 3 + int(nums[0])
        elif verb == 'jump':
            need(4)
            # From 60 below where the hero should be to 180 above it, in
            # three readings: a full fling (its sum is capped) that starts
            # near enough to the hero not to be weakened.
            x, y, dx, n = nums
            out.append(f"{frame} cursor {x:g} {y - 60:g}")
            for k in range(1, 4):
                out.append(f"{frame + k} mouse {dx / 3:g} -80")
            frame += 4 + int(n)
        elif verb == 'sweep':
            need(4)
            x, y, dx, n = nums
            for k, (fx, dy) in enumerate(((0.3, -60), (0.5, 20), (0.7, 110), (1.0, 200))):
                out.append(f"{frame + k} cursor {x + dx * fx:g} {y + dy:g}")
            frame += 4 + int(n)
        elif verb == 'wait':
            need(1)
            frame += int(nums[0])
        elif verb == 'wheel':
            need(2)
            out.append(f"{frame} wheel {int(nums[0])}")
            frame += 1 + int(nums[1])
        else:
            raise SystemExit(f"route line {number}: unknown step '{verb}'")
    return out, frame


def watch(sim, level, script, every, frames):
    cmd = [sim, '--seed', '1', '--level', str(level), '--input', script,
           '--frames', str(frames), '--until-state', '10,11,14',
           '--state', '-', '--state-every', str(every)]
    run = subprocess.run(cmd, capture_output=True, text=True)
    for line in run.stdout.splitlines():
        s = json.loads(line)
        hero = s.get('hero')
        props = s.get('props', {})
        keys = ''.join(str(k['carrier']) if k['carrier'] >= 0 else 'u' for k in props.get('keys', []))
        doors = ''.join('o' if d['opened'] else '-' for d in props.get('doors', []))
        if hero:
            arms = ''.join(str(a['state']) for a in hero['arms'])
            print(f"{s['frame']:6d} st{s['gameState']:2d} hero {hero['x']:7.0f} {hero['y']:6.0f} "
                  f"hp {hero['health']} arms {arms} keys {keys} doors {doors} "
                  f"cur {s['cursor']['x']:.0f},{s['cursor']['y']:.0f}")
        else:
            print(f"{s['frame']:6d} st{s['gameState']:2d}")
    return run.returncode


def main(argv):
    if len(argv) >= 4 and argv[1] == 'compile' and argv[3] == '-o':
        with open(argv[2]) as f:
            lines, end = compile_route(f.readlines())
        with open(argv[4], 'w') as f:
            f.write(f"# Generated by tools/replay/route.py from {argv[2]}; {end} passes.\n")
            f.write('\n'.join(lines) + '\n')
        return 0
    if len(argv) == 3 and argv[1] == 'steps':
        starts = []
        with open(argv[2]) as f:
            compile_route(f.readlines(), starts)
        for frame, number, text in starts:
            print(f"{frame:6d}  line {number:3d}  {text}")
        return 0
    if len(argv) >= 5 and argv[1] == 'watch':
        every, frames = 50, 40000
        rest = argv[5:]
        while rest:
            if rest[0] == '--every':
                every = int(rest[1])
            elif rest[0] == '--frames':
                frames = int(rest[1])
            rest = rest[2:]
        return watch(argv[2], argv[3], argv[4], every, frames)
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))

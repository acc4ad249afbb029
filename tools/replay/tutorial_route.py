#!/usr/bin/env python3
"""Writes replays/tutorial.txt from the tutorial's route: a list of
(trigger, action) steps. Each step waits until its trigger holds for the
hero, then does what a player's hands would: move the pointer, click, sweep
the pointer up across the hero to jump. The simulator is run in a loop: play
the script so far, find the first pass the next trigger holds, add the step.

    tools/replay/tutorial_route.py SIM [OUT]
    tools/replay/tutorial_route.py --upto N SIM   # play steps 0..N-1, print the hero after

Shots are fired when an arm points the right way (a shot flies along the
arm nearest the pointer), and retried until one grips.
"""
import gzip
import hashlib
import json
import math
import os
import subprocess
import sys
import tempfile

LEVEL = "4"
FRAMES = 30000
# How far past the last step a trigger is looked for.
WINDOW = 3000
PSTEP = 20
BACK = 100
PROBE = 1000
EVERY = 2


def key_free(d):
    return d["props"]["keys"][0]["carrier"] == 0


def door_open(d, i):
    return d["props"]["doors"][i]["opened"]


def gripping(h):
    return any(a["state"] == 1 for a in h["arms"])


def key_held(d):
    return not key_free(d)


def retry(times, trigger, x, y, tol=14, turn=-13.0, goal=1, done=None):
    """Shots at (x, y) until `goal` arms grip (or `done` holds): each waits
    for an arm aimed there."""
    steps = []
    done = done or (lambda d: grips(d["hero"]) >= goal)
    for _ in range(times):
        steps.append((both(trigger, aimed(x, y, tol, turn)), ("shoot", x, y), done))
        steps.append((lambda h: True, ("wait", 70), done))
    return steps


def mark_shots(times):
    """Shots at the marked ceiling over the slab's end, the pointer put
    back between them on the slab's end: a hero who comes late is held
    there, not drawn on off the slab by a pointer left on the mark. The
    shots are refused once the mark is held."""
    steps = []
    for _ in range(times):
        steps.append((lambda h: True, ("shoot", 3360, 800)))
        steps.append((lambda h: True, ("hold", 3030, 720, 40)))
    return steps


def hall_shots(times):
    """For a hero who is in the hall under the slab instead (a replay played
    late comes to the slab at another moment against its script, and may
    roll off its end or drop in before it): the pointer on the hall's floor
    under the mark, short of where the floor slopes away down to the guide,
    which draws him there, and shots straight up at it, which an arm
    reaches from the floor. For a hero who holds the mark the
    shots are refused and the pointer below only pays his arm out a little
    on his way down to the guide."""
    steps = []
    for _ in range(times):
        steps.append((lambda h: True, ("hold", 3230, 430, 40)))
        steps.append((lambda h: True, ("shoot", 3240, 950)))
    return steps


def grips(h):
    return sum(a["state"] == 1 for a in h["arms"])


def free(h):
    return all(a["state"] == 0 for a in h["arms"])


def aimed(tx, ty, tol=12.0, turn=-13.0):
    """True when an idle arm points within tol degrees of the way to (tx, ty):
    a shot flies along the arm nearest the pointer, not along the pointer,
    and about 13 degrees further round (clockwise) than the resting tip."""
    lean = math.radians(turn)

    def check(h):
        want = math.atan2(ty - h["y"], tx - h["x"])
        for a in h["arms"]:
            if a["state"] != 0:
                continue
            have = math.atan2(a["tipY"] - h["y"], a["tipX"] - h["x"]) + lean

            d = abs((have - want + math.pi) % (2 * math.pi) - math.pi)
            if math.degrees(d) <= tol:
                return True
        return False
    return check


def both(a, b):
    return lambda h: a(h) and b(h)


def near(x, y, r):
    return lambda h: abs(h["x"] - x) <= r and abs(h["y"] - y) <= r


# Triggers see the hero (centre x, y and the arms). Actions:
#   ("ahead", dx, dy)   pointer at the hero + (dx, dy)
#   ("at", x, y)        pointer at a world point
#   ("shoot", x, y)     pointer at (x, y), then a left click
#   ("click",)          a left click where the pointer is
#   ("letgo",)          a right click
#   ("letgo all",)      five right clicks, every arm let go
#   ("jump", lean)      the pointer swept up across the hero, leaning right by lean
#   ("leap", lean)      a jump, the pointer then kept up and ahead (a running jump onto a ledge)
#   ("hold", x, y, n)   pointer kept on a world point for n passes
#   ("wait", n)         nothing for n passes (the next trigger is looked for after)
#   ("track", x, y)     pointer kept on a world point until the next step's trigger holds
ROUTE = [
    (lambda h: True, ("wait", int(os.environ.get("ROUTE_READ", "180")))),  # read the guide's first words
    (lambda h: True, ("ahead", 500, 0)),                       # walk: the guide, D1 opens, up the steps
    (lambda h: h["x"] > 2045, ("jump", 150)),                  # at the gap's edge: jump
    (lambda h: True, ("ahead", 250, 0)),                       # over it to D2's slab
    (lambda h: h["x"] > 2560, ("ahead", -400, 0)),             # brake over the slab while D2 opens
    (lambda h: True, ("wait", 30)),
    (lambda h: True, ("ahead", 100, 0)),
    (lambda h: True, ("hold", 3010, 708, 500)),                # through D2 to the slab's end, the pointer
                                                               # on it: he slows as he comes, whenever he
                                                               # comes (a late replay's hero comes earlier
                                                               # or later against the script), and stops
                                                               # short of the edge; the guide speaks
] + mark_shots(10) + hall_shots(24) + [                        # grip the marked ceiling
    (lambda h: True, ("hold", 3950, 200, 300)),                # pay out down and away from the mark
] + [(lambda h: True, a) for _ in range(10)                    # to the guide; let go as it says (refused until it is reached)
     for a in (("hold", 3650, 450, 100), ("letgo all",))] + [
    (lambda h: True, ("ahead", 400, 0)),                       # up out of the dip to D3, which opens
    (lambda h: h["x"] > 4450, ("hold", 4640, 318, 400)),        # stand under the key
] + [(lambda h: True, a) for i in range(16)                    # an arm at the key; it comes back with it
     for a in (("shoot", 4640, 704), ("wait", 70), ("letgo all",),  # (a step either way between tries
               ("hold", 4600 + 80 * (i % 2), 318, 60))] + [          # turns another arm to it)
    (lambda h: True, ("ahead", 350, 150)),                     # the key to D4, up the slopes and its ledge
    (lambda h: h["x"] > 5450, ("hold", 5470, 1000, 200)),       # into the current; up it
    (lambda h: h["y"] > 800, ("ahead", 400, 0)),              # at its top: over onto the shelf
    (lambda h: h["x"] > 5900 and h["y"] > 780, ("ahead", 450, 0)),  # along it, down to D5 and up the steps
    (lambda h: True, ("track", 7720, 860)),                    # D6 opens (the pointer held past it: once
                                                               # put ahead it can end up on the hero)
    (lambda h: h["x"] > 7650, ("hold", 7400, 838, 90)),        # brake; the guide comes
    (lambda h: True, ("hold", 8070, 838, 300)),                # to the ledge's end, under the guide
] + retry(8, lambda h: True, 8128, 1050, 14) + [               # grip its belly
    (gripping, ("hold", 8150, 1400, 300)),                     # reel up onto it
    (lambda h: True, ("ahead", 0, 250)),                       # and ride
    (lambda h: h["x"] > 8560, ("letgo",)),                     # over the chest's shelf: drop
    (lambda h: True, ("letgo",), lambda d: free(d["hero"])),
    (lambda h: True, ("ahead", 300, 0)),                       # to the chest
    (lambda h: h["x"] > 8760, ("click",)),                     # the guide's last word
    (lambda h: True, ("wait", 100)),
    (lambda h: True, ("click",)),                              # and done
]


# Played after the route whatever has happened, by the clock alone: the
# route's own run has ended the tutorial by then, but a replay played late
# (tools/replay/late.py) may have missed the guide's back, fallen into the
# chasm, or clicked at the chest before it counted. Every hand here is
# harmless if not needed: let go of everything, walk to the chest, grip the
# guide, which comes over the chest for a hero who crossed without it, and
# click until the tutorial ends.
FALLBACK = [("letgo all",), ("hold", 8930, 880, 900)] + [       # to the chest
    a for _ in range(12)                                          # grip the guide over it (a grip
    for a in (("shoot", 8912, 1010), ("wait", 40), ("letgo all",))] + [  # once is enough)
    a for _ in range(16) for a in (("click",), ("wait", 40), ("letgo all",))]  # and click


# The first shot at the marked ceiling: where a replay played late most
# often loses its way (see hall_shots).
MARK_SHOT = "cursor 3360 800"


def second_chance(route, frame):
    """After the fallback, the route again from its first shot at the mark,
    moved later, for a replay played late whose hero is still in the hall
    under the mark: first the pointer on the hall's floor under the mark to
    bring him back there from wherever the route's hands left him, then the
    shots and all that follows. A tutorial already won has stopped before."""
    first = next(k for k, l in enumerate(route) if l.split(" ", 1)[1] == MARK_SHOT)
    lines, frame = act(frame + 1, None, ("hold", 3230, 430, 800))
    shift = frame + 1 - int(route[first].split()[0])
    lines += ["%d %s" % (int(l.split()[0]) + shift, l.split(" ", 1)[1]) for l in route[first:]]
    end = int(lines[-1].split()[0])
    for action in FALLBACK:
        new, end = act(end + 1, None, action)
        lines += new
    return lines


# Runs already played are kept in the temporary directory, keyed by the
# simulator build, the compiled level and the script, so a route changed near
# its end replays its unchanged start from the cache.
CACHE = os.path.join(tempfile.gettempdir(), "tutorial_route_cache")
DAT = "_Assets/_data/lvl_tutorial.dat"


def cache_key(sim, script, frames, until):
    h = hashlib.sha1()
    st = os.stat(sim)
    h.update(("%s %d %d %s %d %s" % (sim, st.st_mtime_ns, st.st_size, LEVEL, frames, until)).encode())
    with open(DAT, "rb") as f:
        h.update(f.read())
    h.update(script.encode())
    return os.path.join(CACHE, h.hexdigest() + ".json.gz")


def run(sim, script, frames, until="9,10"):
    key = cache_key(sim, script, frames, until)
    if os.path.exists(key):
        # JSON, not pickle: the temporary directory is everyone's, and a
        # pickle planted there would run as code.
        with gzip.open(key, "rt") as f:
            return json.load(f)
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
        # Triggers read only the hero and the props; the rest is dropped.
        rows.append((d["frame"], d["gameState"], d.get("hero"), {"hero": d.get("hero"), "props": d["props"]}))
    os.remove(path)
    os.remove(state)
    os.makedirs(CACHE, exist_ok=True)
    with gzip.open(key, "wt") as f:
        json.dump(rows, f)
    return rows


def probe(sim, lines, frame):
    """Prints the hero's track for a while after the steps so far."""
    rows = run(sim, "".join(l + "\n" for l in lines), frame + WINDOW)
    with open("/tmp/tutorial_probe.txt", "w") as f:
        f.write("".join(l + "\n" for l in lines))
    for r in rows:
        if frame - BACK <= r[0] <= frame + PROBE and r[0] % PSTEP == 0 and r[2]:
            h = r[2]
            arms = [(a["state"], round(a["tipX"]), round(a["tipY"])) for a in h["arms"] if a["state"]]
            doors = "".join("o" if d["opened"] else "." for d in r[3]["props"]["doors"])
            key = "k%d" % r[3]["props"]["keys"][0]["carrier"]
            print(r[0], r[1], round(h["x"]), round(h["y"]), doors, key, arms)


def act(frame, h, action):
    kind = action[0]
    x, y = (h["x"], h["y"]) if h else (0.0, 0.0)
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
    if kind == "letgo all":
        # One right click lets one arm go: five, one every 6 passes.
        out = []
        for k in range(5):
            out += ["%d button right down" % (frame + 6 * k), "%d button right up" % (frame + 6 * k + 2)]
        return out, frame + 26
    if kind in ("jump", "leap"):
        lean = action[1]
        sweep = [(lean * 0.3, -60), (lean * 0.5, 20), (lean * 0.7, 110), (lean, 200)]
        lines = ["%d cursor %.0f %.0f" % (frame + k, x + jx, y + jy) for k, (jx, jy) in enumerate(sweep)]
        if kind == "jump":
            return lines, frame + len(sweep)
        # A leap keeps the pointer up and ahead after the sweep.
        return lines + ["%d cursor %.0f %.0f" % (frame + 8, x + 350, y + 150)], frame + 8
    if kind == "hold":
        # The pointer moves with the camera, so the point is written again
        # every few passes until the hero stands under it.
        return ["%d cursor %.0f %.0f" % (f, action[1], action[2])
                for f in range(frame, frame + action[3], 4)], frame + action[3]
    if kind == "track":
        # Until the next step's trigger holds.
        return ["%d cursor %.0f %.0f" % (f, action[1], action[2])
                for f in range(frame, frame + WINDOW, 4)], frame
    if kind == "wait":
        return [], frame + action[1]
    raise SystemExit("unknown action %r" % (action,))


def main():
    args = sys.argv[1:]
    upto = None
    if "--upto" in args:
        k = args.index("--upto")
        upto = int(args[k + 1])
        del args[k:k + 2]
    sim = args[0]
    out = args[1] if len(args) > 1 else "replays/tutorial.txt"
    lines = []
    soft = []  # a tracked pointer, kept only up to the next step's trigger
    frame = 0
    for i, (trigger, action, *skip) in enumerate(ROUTE):
        if upto is not None and i == upto:
            probe(sim, lines + soft, frame)
            return
        rows = run(sim, "".join(l + "\n" for l in lines + soft), frame + WINDOW)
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
        lines += [l for l in soft if int(l.split()[0]) <= hit[0]]
        soft = []
        new, frame = act(hit[0] + 1, hit[2], action)
        if action[0] == "track":
            soft = new
        else:
            lines += new
        print("step %d at %d: hero (%.0f, %.0f) %s" % (i, hit[0], hit[2]["x"], hit[2]["y"], action[0]))
    if upto is not None:
        probe(sim, lines, frame)
        return
    route = list(lines)
    for action in FALLBACK:
        new, frame = act(frame + 1, None, action)
        lines += new
    lines += second_chance(route, frame)
    with open(out, "w") as f:
        f.write("# The tutorial, start to finish; written by tools/replay/tutorial_route.py.\n")
        f.write("".join(l + "\n" for l in lines))
    rows = run(sim, "".join(l + "\n" for l in lines), FRAMES)
    health = min(r[2]["health"] for r in rows if r[2])
    print("end: frame %d state %d, lowest health %d" % (rows[-1][0], rows[-1][1], health))


if __name__ == "__main__":
    main()

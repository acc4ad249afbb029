"""A person's hands on the mouse, for the tolerance tool: where a route
writes the exact input that works, a person reads, reacts late, aims a few
pixels off, sweeps a jump at no particular speed and walks with the pointer
somewhere to the side. This module draws those inputs and plays them in the
runner closed loop (gloamby-sim --drive): the runner stops every few passes,
prints its state, and the hands decide what comes next.

A step's plan is a list of moves (walk, flick, click, hold, let go, wait).
A try plays the moves in turn; a move that runs out of passes ends the try,
the hands walk back a little and the plan starts over. The step succeeds
the moment its goal holds, and fails if the hero is hurt, dies, or three
tries go by.
"""
import json
import math
import os
import subprocess
import tempfile

PASSES_PER_SECOND = 100  # the runner's clock: 10 ms a pass
POLL = 4                 # passes between two looks at the state
TRIES = 3                # a step counts failed after this many tries
# The runner's game states: 9 the tutorial won, 10 the hero dead, 11 and 14
# a level finished.
ENDED = (9, 10, 11, 14)


class Person:
    """The distributions of a person's inputs. Every draw comes from one
    seeded generator, so a trial plays the same way each time."""

    READ = (2.0, 8.0)        # seconds spent on a speech that has just appeared
    HESITATE = (0.0, 2.0)    # seconds before each step
    REACT = (0, 25)          # passes between seeing and doing
    AIM_SIGMA = 12.0         # px, the error of a click or a grip point
    FLICK_SPAN = (100.0, 300.0)  # px swept by a jump
    FLICK_PASSES = (3, 8)
    FLICK_BELOW = (20.0, 80.0)   # px under the hero where a sweep starts
    FLICK_LEAN = 10.0        # degrees of wobble round the meant direction
    FLICK_WIDE = 30.0        # px to either side of the hero the sweep may cross
    WALK_SIDE = (150.0, 450.0)   # px to the side the pointer is held to walk
    WALK_HIGH = (-40.0, 40.0)    # and that far above or below the hero
    REPLACE = (10, 40)       # passes between two placings of the pointer

    def __init__(self, rng):
        self.rng = rng

    def read(self):
        return int(self.rng.uniform(*self.READ) * PASSES_PER_SECOND)

    def hesitate(self):
        return int(self.rng.uniform(*self.HESITATE) * PASSES_PER_SECOND)

    def react(self):
        return self.rng.randint(*self.REACT)

    def aim(self, x, y):
        return x + self.rng.gauss(0.0, self.AIM_SIGMA), y + self.rng.gauss(0.0, self.AIM_SIGMA)

    def replace(self):
        return self.rng.randint(*self.REPLACE)

    def walk_offset(self, way):
        """Where the pointer goes, from the hero, to walk the way `way` (+1
        right, -1 left): never the same place twice."""
        return way * self.rng.uniform(*self.WALK_SIDE), self.rng.uniform(*self.WALK_HIGH)

    def flick(self, hx, hy, lean):
        """The pointer's points, one a pass, of a jump swept up across the
        hero at (hx, hy), `lean` degrees from straight up (positive to the
        right): it starts under the hero and ends span px away."""
        span = self.rng.uniform(*self.FLICK_SPAN)
        n = self.rng.randint(*self.FLICK_PASSES)
        below = self.rng.uniform(*self.FLICK_BELOW)
        t = math.radians(lean + self.rng.uniform(-self.FLICK_LEAN, self.FLICK_LEAN))
        # The sweep goes through the hero's height: from under him at a
        # point chosen so the straight line crosses near his middle.
        dx, dy = span * math.sin(t), span * math.cos(t)
        x0 = hx - dx * below / dy + self.rng.uniform(-self.FLICK_WIDE, self.FLICK_WIDE)
        y0 = hy - below
        return [(x0 + dx * k / n, y0 + dy * k / n) for k in range(1, n + 1)], (x0, y0)


class Hurt(Exception):
    """The hero lost health or died: the step fails at once."""


class Done(Exception):
    """The step's goal holds."""


class Lost(Exception):
    """A move ran out of passes: this try is over."""


class Ended(Exception):
    """The runner stopped (the level ended another way, or it ran out)."""


class Session:
    """One runner driven from a script prefix: the route's exact input up to
    the step, then whatever the hands send."""

    def __init__(self, sim, level, prefix, start, home, until=ENDED, frames=400000):
        self.dir = tempfile.mkdtemp(prefix="tolerance_")
        path = os.path.join(self.dir, "prefix.txt")
        with open(path, "w") as f:
            f.write("".join(l + "\n" for l in prefix))
        cmd = [sim, "--seed", "1", "--level", str(level), "--input", path, "--drive",
               "--state", "-", "--frames", str(frames),
               "--until-state", ",".join(str(s) for s in until)]
        env = dict(os.environ, XDG_DATA_HOME=home)
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)
        self.now = start - 1
        self.prefix = list(prefix)
        self.sent = []  # every line the hands sent, to write out a trial
        self.pending = []
        self.state = None
        self.ended = False
        self.advance(start)

    def put(self, frame, text):
        self.pending.append((max(frame, self.now + 1), text))

    def advance(self, frame):
        """Sends the input up to `frame` and returns the state there. The
        runner reads ahead to the first line after a pass before playing it,
        so a no-op line one pass later lets the state come back at once."""
        if self.ended:
            raise Ended()
        frame = max(frame, self.now + 1)
        now_lines = sorted((p for p in self.pending if p[0] <= frame), key=lambda p: p[0])
        self.pending = [p for p in self.pending if p[0] > frame]
        out = ["%d %s" % p for p in now_lines]
        self.sent += out
        out += ["%d state" % frame, "%d wheel 0" % (frame + 1)]
        try:
            self.proc.stdin.write("\n".join(out) + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.ended = True
        while True:
            line = self.proc.stdout.readline()
            if not line:
                self.ended = True
                break
            d = json.loads(line)
            self.state = d
            if d["frame"] >= frame:
                break
        self.now = frame
        if self.ended or self.state["gameState"] in ENDED:
            self.ended = True
        return self.state

    def script(self):
        """The whole input of the trial so far, as a script for the runner."""
        return self.prefix + self.sent

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.kill()
        self.proc.wait()
        for name in os.listdir(self.dir):
            os.unlink(os.path.join(self.dir, name))
        os.rmdir(self.dir)


# The level's sign posts, (x, y): the runner does not report their bubbles,
# but a sign shows its bubble exactly while the hero's centre is within
# (80, 60) of the post's, so where the hero is tells.
SIGNS = []
SIGN_REACH = (80.0, 60.0)


def shown(d):
    """What there is to read: the tutorial's words showing (a speech and the
    place of its words on the speech's picture: the guide says a speech a
    part at a time) and the signs whose bubbles show, as a set of keys."""
    out = set()
    b = d.get("tutorial", {}).get("bubble")
    if b and b["visible"]:
        out.add((b["speech"], b["wordsV"]))
    h = d.get("hero")
    if h:
        out |= {("sign", k) for k, (x, y) in enumerate(SIGNS)
                if abs(h["x"] - x) <= SIGN_REACH[0] and abs(h["y"] - y) <= SIGN_REACH[1]}
    return out


class Hands:
    """A person playing one step from the session's state: the moves a plan
    is made of, each closed loop on the state every POLL passes."""

    def __init__(self, session, person, goal, budget, read):
        self.s, self.p, self.goal = session, person, goal
        self.start = session.now
        self.budget = budget
        self.read_speeches = set(read)
        self.health = self.hero()["health"]
        self.cursor = None
        self.reading = False
        self.vx = 0.0  # the hero's speed along x, px a pass, as last seen

    # -------------------------------------------------------------- looking

    def hero(self):
        return self.s.state["hero"]

    def d(self):
        return self.s.state

    def free(self):
        return all(a["state"] == 0 for a in self.hero()["arms"])

    def look(self, passes=POLL):
        """Lets `passes` go by and looks: hurt, the goal, a new speech."""
        was, then = self.s.state.get("hero"), self.s.now
        d = self.s.advance(self.s.now + passes)
        if was and d.get("hero"):
            self.vx = (d["hero"]["x"] - was["x"]) / max(1, self.s.now - then)
        if d["gameState"] == 10:
            raise Hurt()
        h = d.get("hero")
        if h and h["health"] < self.health:
            raise Hurt()
        if self.goal(d):
            raise Done()
        if self.s.ended:
            raise Ended()
        if self.s.now - self.start > self.budget:
            raise Lost()
        new = shown(d) - self.read_speeches
        if new and not self.reading:
            self.read_speeches |= new
            self.pause(self.p.read())
        return d

    def until(self, test, budget):
        """Looks until test(state) holds; then the hands react, late."""
        self.wait(test, budget)
        self.look(max(1, self.p.react()))

    def pause(self, passes):
        """Reading or thinking. A hero standing free is parked: while he
        still rolls the pointer is held to the side he comes from, as for a
        walk back (on him he would roll on, the pointer riding along with
        the camera), then on him; one hanging on is left as he is."""
        self.reading = True
        try:
            t0 = self.s.now
            while self.s.now - t0 < passes:
                if self.free():
                    h = self.hero()
                    if abs(self.vx) > 0.3:
                        dx, dy = self.p.walk_offset(-1 if self.vx > 0 else 1)
                        self.point(h["x"] + dx, h["y"] + dy)
                    else:
                        self.point(*self.p.aim(h["x"], h["y"]))
                for _ in range(max(1, self.p.replace() // POLL)):
                    if self.s.now - t0 >= passes:
                        break
                    self.look(min(POLL, passes - (self.s.now - t0)))
        finally:
            self.reading = False

    def point(self, x, y, frame=None):
        self.s.put(self.s.now + 1 if frame is None else frame, "cursor %.0f %.0f" % (x, y))
        self.cursor = (x, y)

    # -------------------------------------------------------------- moves

    def walk(self, way, until, budget):
        """The pointer held to the side, placed afresh every so often,
        until `until` holds."""
        def place():
            h = self.hero()
            dx, dy = self.p.walk_offset(way)
            self.point(h["x"] + dx, h["y"] + dy)
        self.keep(place, until, budget)

    def keep(self, place, until, budget):
        """place() puts the pointer; it is put again every so often (a hand
        is never quite still) until `until` holds."""
        t0 = self.s.now
        while True:
            place()
            for _ in range(max(1, self.p.replace() // POLL)):
                if until(self.d()):
                    return
                if self.s.now - t0 > budget:
                    raise Lost()
                self.look()

    def flick(self, lean):
        """A jump: the pointer swept up across the hero."""
        h = self.hero()
        points, first = self.p.flick(h["x"], h["y"], lean)
        f = self.s.now + 1
        self.point(*first, frame=f)
        for k, (x, y) in enumerate(points, 1):
            self.point(x, y, frame=f + k)
        self.look(len(points) + 2)

    def press(self, button="left"):
        """A click where the pointer is."""
        f = self.s.now + 1
        self.s.put(f, "button %s down" % button)
        self.s.put(f + 2, "button %s up" % button)
        self.look(4)

    def click(self, x, y, button="left"):
        ax, ay = self.p.aim(x, y)
        f = self.s.now + 1
        self.point(ax, ay, frame=f)
        self.s.put(f + 1, "button %s down" % button)
        self.s.put(f + 3, "button %s up" % button)
        self.look(4)

    def grip(self, x, y, gripped, budget, clicks=4, gap=(40, 90)):
        """Clicks on a rock, and again if no arm took it, up to `clicks`
        times, each after a look of gap passes."""
        for _ in range(clicks):
            self.click(x, y)
            t0 = self.s.now
            wait = self.p.rng.randint(*gap)
            while self.s.now - t0 < wait:
                if gripped(self.d()):
                    return
                self.look()
            if gripped(self.d()):
                return
        if not gripped(self.d()):
            raise Lost()

    def hold(self, x, y, until, budget):
        """The pointer kept near a world point (a grip point, a place to
        swing or reel to), put there again every so often."""
        self.keep(lambda: self.point(*self.p.aim(x, y)), until, budget)

    def hold_above(self, dy, until, budget, dx=0.0):
        """The pointer kept about (dx, dy) from the hero (reeling up a grip
        below, or a hand kept still while the screen follows him on a
        ride), put there again every so often."""
        def place():
            h = self.hero()
            self.point(*self.p.aim(h["x"] + dx, h["y"] + dy))
        self.keep(place, until, budget)

    def reel(self, until, budget):
        """The wheel turned towards the player, a notch every few passes
        (reels a gripping arm in), until `until` holds."""
        t0 = self.s.now
        while not until(self.d()):
            if self.s.now - t0 > budget:
                raise Lost()
            self.s.put(self.s.now + 1, "wheel -1")
            self.look(self.p.rng.randint(5, 15))

    def hold_for(self, x, y, passes):
        t0 = self.s.now
        self.hold(x, y, lambda d: self.s.now - t0 >= passes, passes + POLL)

    def letgo(self, until, budget=300):
        """Right clicks, one arm each, until `until` holds."""
        t0 = self.s.now
        while not until(self.d()):
            if self.s.now - t0 > budget:
                raise Lost()
            f = self.s.now + 1
            self.s.put(f, "button right down")
            self.s.put(f + 2, "button right up")
            self.look(self.p.rng.randint(8, 20))

    def wait(self, until, budget):
        t0 = self.s.now
        while not until(self.d()):
            if self.s.now - t0 > budget:
                raise Lost()
            self.look()

    def back(self, way):
        """Before another try: a little way back, the way a person does (a
        step that goes no way along, a climb, is tried again from where the
        hero is after a moment)."""
        try:
            if way:
                self.walk(-way, lambda d: False, self.p.rng.randint(50, 150))
            else:
                self.wait(lambda d: False, self.p.rng.randint(50, 150))
        except Lost:
            pass


def play_step(session, person, step, read):
    """One trial of a step from the session's state: (ok, passes, why)."""
    hands = Hands(session, person, step.goal, step.budget, read)
    try:
        if step.goal(session.state):
            return True, 0, "done before"
        hands.pause(person.hesitate())
        for attempt in range(TRIES):
            try:
                step.plan(hands)
                hands.wait(lambda d: False, step.settle)
            except Lost:
                if attempt + 1 < TRIES and session.now - hands.start <= step.budget:
                    hands.back(step.way)
                    continue
                return False, session.now - hands.start, "gave up: %s" % where(session.state)
        return False, session.now - hands.start, "tries out: %s" % where(session.state)
    except Done:
        return True, session.now - hands.start, "ok"
    except Hurt:
        return False, session.now - hands.start, "hurt: %s" % where(session.state)
    except Ended:
        return False, session.now - hands.start, "ended: state %s" % session.state["gameState"]
    except Lost:
        return False, session.now - hands.start, "out of time: %s" % where(session.state)


def where(d):
    h = d.get("hero")
    if not h:
        return "no hero"
    grips = [(round(a["tipX"]), round(a["tipY"])) for a in h["arms"] if a["state"] == 1]
    return "hero (%.0f, %.0f) hp %d grips %s" % (h["x"], h["y"], h["health"], grips)


class Step:
    """One step of a level as a person meets it: what it asks, when it is
    done (goal on the runner's state), how a person goes about it (plan,
    played by Hands), the passes it may take in all, and the way it heads
    (a failed try walks back the other way)."""

    def __init__(self, name, asks, goal, plan, budget=6000, way=1, settle=300):
        self.name, self.asks, self.goal, self.plan = name, asks, goal, plan
        self.budget, self.way, self.settle = budget, way, settle

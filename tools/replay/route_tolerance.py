"""Levels 1 to 3 as a person meets them, for tools/replay/tolerance, made
from the levels' own routes: each route step (wait for a trigger, act, a
goal within a horizon) becomes a person's step with the same trigger and
goal, its action done by a person's hands (human.py) instead of exactly.

A route step whose goal already holds where it begins (a pointer held for
a while to place the hero, judged by the step after) is no step of its own
to a player: it is played as the first part of the next one.
"""
import importlib
import math

from human import Lost, Step

# The sign posts of each level, as its builder places them.
SIGNS = {2: [(1100.0, 2300.0)]}

# Passes an action keeps the hands busy on the route, by kind.
BUSY = {"jump": 8, "letgo all": 26, "letgo": 3, "shoot": 4, "arm": 4, "up": 4, "letgo toward": 5,
        "letgo back": 5, "letgo ahead": 4, "ahead": 1, "at": 1}
TRIGGER_WAIT = 2500  # passes a part waits for its trigger before the try is given up


def busy(action):
    kind = action[0]
    if kind in ("hold", "wait", "reel", "letgo reel"):
        return action[-1] + (8 if kind == "letgo reel" else 0)
    if kind == "grip":
        return 4 + action[5]
    if kind == "gripr":
        return 4 + action[5] + (action[8] if len(action) > 8 else 0)
    if kind == "seq":
        return sum(busy(a) for a in action[1:])
    return BUSY.get(kind, 4)


def describe(action):
    kind = action[0]
    if kind == "ahead":
        if abs(action[2]) > abs(action[1]):
            return "pointer above/below the hero"
        return "walk %s" % ("right" if action[1] > 0 else "left")
    if kind == "jump":
        return "jump %s (sweep up)" % ("right" if action[1] > 0 else "left" if action[1] < 0 else "up")
    if kind in ("grip", "gripr", "shoot"):
        return "click a rock to grip" + (", reel/swing" if kind != "shoot" else "")
    if kind in ("arm", "up"):
        return "shoot an arm %s" % ("up" if kind == "up" else "at %d-%d deg" % action[1:3])
    if kind == "reel":
        return "reel in (pointer past the grip)"
    if kind.startswith("letgo"):
        return "let go" + (", reel the other" if kind == "letgo reel" else "")
    if kind == "hold":
        return "pointer held on a spot"
    if kind == "wait":
        return "wait"
    if kind == "seq":
        return ", ".join(describe(a) for a in action[1:])
    return kind


class Part:
    """One route step: trigger(h, d), the action, goal(h, d[, h0]), horizon."""

    def __init__(self, trigger, action, goal, horizon, unless=None):
        self.trigger, self.action, self.horizon, self.unless = trigger, action, horizon, unless
        self.goal = goal
        self.three = goal is not None and goal.__code__.co_argcount == 3
        self.spot = None  # where the route's hero stood when it acted (x, y)

    def meets(self, d, h0):
        if self.goal is None:
            return d["gameState"] in (11, 14)
        h = d.get("hero")
        if not h or d["gameState"] != 8:
            return False
        return self.goal(h, d, h0) if self.three else self.goal(h, d)


class RouteStep(Step):
    """Parts played one after another; the step's goal is the last part's."""

    def __init__(self, name, parts, lead=None):
        # lead: the way the hero was walking when the step began (+1, -1),
        # kept up until the first trigger holds, or None.
        self.parts, self.lead = parts, lead
        self.h0 = None
        way = next((1 if p.action[1] > 0 else -1 for p in reversed(parts)
                    if p.action[0] == "ahead" and p.action[1]), 0)
        budget = 1500 + sum(min(abs(p.horizon), 3000) + busy(p.action) for p in parts)
        super().__init__(name, "; ".join(describe(p.action) for p in parts), self.meets,
                         self.play, budget=budget, way=way, settle=0)

    def meets(self, d):
        last = self.parts[-1]
        if last.three and self.h0 is None:
            return False
        return last.meets(d, self.h0)

    def play(self, hands):
        self.h0 = None
        lead = self.lead
        for k, part in enumerate(self.parts):
            seen = lambda d: bool(d.get("hero")) and part.trigger(d["hero"], d)
            if lead and not seen(hands.d()):
                # Walking on as before until the trigger is seen.
                hands.walk(lead, seen, TRIGGER_WAIT)
            if part.action[0] == "jump" and part.action[1] and part.spot:
                run_up(hands, 1 if part.action[1] > 0 else -1, part.spot[0])
            hands.until(seen, TRIGGER_WAIT)
            lead = (1 if part.action[1] > 0 else -1) if walks(part.action) else None
            if k == len(self.parts) - 1:
                self.h0 = hands.hero()
            h0 = hands.hero()
            do(hands, part.action)
            t0 = hands.s.now
            if part.horizon < 0 and k < len(self.parts) - 1:
                continue
            horizon = abs(part.horizon) + 200
            if walks(part.action):
                # Walking on, the pointer placed afresh every so often.
                hands.walk(1 if part.action[1] > 0 else -1, lambda d: part.meets(d, h0), horizon)
                continue
            while not part.meets(hands.d(), h0):
                if hands.s.now - t0 > horizon:
                    raise Lost()
                hands.look()


# ------------------------------------------------------------------ hands

def walks(action):
    return action[0] == "ahead" and abs(action[1]) >= abs(action[2]) and action[1] != 0


def do(hands, action):
    kind = action[0]
    h = hands.hero()
    if kind == "ahead":
        dx, dy = action[1], action[2]
        if not walks(action):
            hands.point(*hands.p.aim(h["x"] + dx, h["y"] + dy))
        else:
            ox, oy = hands.p.walk_offset(1 if dx > 0 else -1)
            hands.point(h["x"] + ox, h["y"] + oy)
        hands.look()
    elif kind == "at":
        hands.point(*hands.p.aim(action[1], action[2]))
        hands.look()
    elif kind == "shoot":
        hands.click(action[1], action[2])
    elif kind == "arm":
        # A person clicks the way the arm should fly.
        t = math.radians((action[1] + action[2]) / 2.0)
        hands.click(h["x"] + 250 * math.cos(t), h["y"] + 250 * math.sin(t))
    elif kind == "up":
        hands.click(h["x"], h["y"] + 250)
    elif kind == "jump":
        # The route's sweep rises 260 px as it leans `lean` to the side.
        hands.flick(math.degrees(math.atan2(action[1], 260.0)))
        if abs(action[1]) > 0:
            ox, oy = hands.p.walk_offset(1 if action[1] > 0 else -1)
            h = hands.hero()
            hands.point(h["x"] + ox, h["y"] + abs(oy) + 100)
            hands.look()
    elif kind == "hold":
        hands.hold_for(action[1], action[2], action[3])
    elif kind == "wait":
        _idle(hands, action[1])
    elif kind == "reel":
        reel(hands, action[1], action[2], action[3])
    elif kind == "letgo reel":
        hands.point(*hands.p.aim(h["x"] + 250 * action[1], h["y"] + 60))
        right_click(hands)
        reel(hands, action[2], action[3], action[4], way=action[1])
    elif kind == "letgo toward":
        hands.point(*hands.p.aim(action[1], action[2]))
        right_click(hands)
    elif kind == "letgo back":
        hands.point(*hands.p.aim(h["x"] + 250 * action[1], h["y"] + 60))
        right_click(hands)
    elif kind == "letgo ahead":
        right_click(hands)
        do(hands, ("ahead", action[1], action[2]))
    elif kind == "letgo":
        if len(action) > 1:
            # The space bar: every arm lets go; then on.
            f = hands.s.now + 1
            hands.s.put(f, "key 57 down")
            hands.s.put(f + 2, "key 57 up")
            hands.look(4)
            do(hands, ("ahead", action[1], action[2]))
        else:
            right_click(hands)
    elif kind == "letgo all":
        hands.letgo(lambda d: all(a["state"] != 1 for a in d["hero"]["arms"]), 200)
    elif kind in ("grip", "gripr"):
        x = action[1] if kind == "grip" else h["x"] + action[1]
        hands.click(x, action[2])
        hands.hold_for(action[3], action[4], action[5])
        if kind == "gripr" and len(action) > 6:
            hands.hold_for(action[6], action[7], action[8])
    elif kind == "seq":
        for sub in action[1:]:
            do(hands, sub)
    else:
        raise SystemExit("no person's way to do %r" % (action,))


def run_up(hands, way, x):
    """A jump to the side is a running one: the hero is walked to where the
    route's hero jumped from (as a person jumps at the edge he sees), from
    further back if he stands there already."""
    if way * (hands.hero()["x"] - x) > -40:
        # Back as far as a few seconds take him (walking is slow).
        room = hands.p.rng.uniform(120, 250)
        try:
            hands.walk(-way, lambda d: way * (d["hero"]["x"] - x) < -room, hands.p.rng.randint(200, 400))
        except Lost:
            pass
    hands.walk(way, lambda d: way * (d["hero"]["x"] - x) > -15, 1500)


def _idle(hands, passes):
    t0 = hands.s.now
    while hands.s.now - t0 < passes:
        hands.look()


def right_click(hands):
    hands.press("right")


def reel(hands, dx, dy, passes, way=None):
    """The pointer held beside the foremost grip (the hindmost going left)."""
    way = way if way is not None else (1 if dx >= 0 else -1)
    held = [a for a in hands.hero()["arms"] if a["state"] == 1]
    if not held:
        raise Lost()
    tip = max(held, key=lambda a: a["tipX"] * way)
    hands.hold_for(tip["tipX"] + dx, tip["tipY"] + dy, passes)


# ------------------------------------------------------------------ the levels

def parts_of(level):
    if level == 1:
        route = importlib.import_module("level1_route").ROUTE
        # A step may list other actions to try: a person does the first.
        # The level's route lets go with the space bar, and then walks on.
        def mend(a):
            a = a[0] if isinstance(a, list) else a
            return ("letgo", 300, 0) if a == ("letgo",) else a
        return [Part(t, mend(a), g, n) for t, a, g, n in route]
    route = importlib.import_module("level%d_route" % level).ROUTE
    return [Part(*s[1:6]) for s in route]


def names_of(level):
    if level == 1:
        return ["%d" % (k + 1) for k in range(len(parts_of(1)))]
    return [s[0] for s in importlib.import_module("level%d_route" % level).ROUTE]


def route_starts(parts, rows):
    """Where each route step begins on the exact replay, as the route tool
    placed it: its trigger's first pass after the last step ended, and it
    ends when its goal holds and its hands are done (at once for a negative
    horizon). Returns [(start, trigger pass, end)]."""
    out, start = [], 1
    for p in parts:
        if p.unless:
            now = next((r for r in rows if r["frame"] >= start and r.get("hero")), None)
            if now and p.unless(now["hero"], now):
                out.append(None)  # the route skipped it here
                continue
        hit = next((r for r in rows if r["frame"] >= start and r.get("hero") and r["gameState"] == 8
                    and p.trigger(r["hero"], r)), None)
        if hit is None:
            break
        at = hit["frame"]
        p.spot = (hit["hero"]["x"], hit["hero"]["y"])
        done = at + busy(p.action)
        if p.horizon >= 0:
            ok = next((r["frame"] for r in rows if r["frame"] > at and p.meets(r, hit["hero"])), None)
            if ok is None:
                break
            done = max(done, ok)
        out.append((start, at, done))
        start = done
    return out


def build(level, rows):
    """The person's steps of a level, folded as the module says, with the
    pass each begins at on the replay."""
    parts, names = parts_of(level), names_of(level)
    spans = route_starts(parts, rows)
    steps, starts, group = [], [], []
    for k, span in enumerate(spans):
        if span is None:
            continue
        start = span[0]
        group.append(k)
        row = next((r for r in rows if r["frame"] >= start and r.get("hero")), None)
        trivially = row is not None and parts[k].meets(row, row["hero"])
        if trivially and k < len(spans) - 1:
            continue
        first = group[0]
        name = names[first] if len(group) == 1 else "%s..%s" % (names[first], names[k])
        if level == 1:
            name = "route " + name
        before = [parts[j].action for j in range(first) if spans[j] is not None]
        lead = (1 if before[-1][1] > 0 else -1) if before and walks(before[-1]) else None
        steps.append(RouteStep(name, [parts[j] for j in group], lead))
        starts.append(spans[first][0])
        group = []
    return steps, starts

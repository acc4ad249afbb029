"""The tutorial's steps as a person meets them, for tools/replay/tolerance:
each is what a speech has just taught, done with a person's hands (see
human.py), from where the tutorial's route stands when the step begins."""
from human import Lost, Step

LEVEL = 4
REPLAY = "replays/tutorial.txt"


def tut(d):
    return d["tutorial"]


def stage(n):
    return lambda d: tut(d)["stage"] >= n


def hero(d):
    return d["hero"]


def free(d):
    return all(a["state"] == 0 for a in hero(d)["arms"])


def past(x):
    return lambda d: hero(d)["x"] > x


def key_taken(d):
    return d["props"]["keys"][0]["carrier"] != 0


def guide(d):
    g = tut(d)["guide"]
    return g["x"], g["y"]


# ------------------------------------------------------------------ plans

def to_first_door(h):
    h.walk(1, lambda d: False, 2500)


def jump_gap(h):
    h.walk(1, past(2030), 2000)
    h.flick(30)
    h.walk(1, stage(2), 800)


def to_slab_end(h):
    h.walk(1, past(2880), 1500)


# Where the mark is drawn while the guide asks for it.
MARK = (3298, 772)


def grip_mark(h):
    # Stopped short of the mark with the pointer just ahead, then clicks on
    # it: on the picture, as a person does, from the slab's end or from the
    # hall below if he rolled off.
    h.hold_for(2960, 708, 100)
    h.grip(MARK[0], MARK[1], lambda d: tut(d)["spotGripped"], 600, clicks=5)


def to_guide(h):
    # Hanging from the mark: the pointer down and away pays the arm out, then
    # on the guide; once there, right clicks let go.
    h.hold_for(3950, 200, 300)
    h.hold(3650, 450, lambda d: tut(d)["guideReached"], 900)
    h.letgo(free)


def out_of_dip(h):
    h.walk(1, lambda d: False, 2500)


def take_key(h):
    h.walk(1, past(4450), 1500)
    h.hold(4640, 318, lambda d: abs(hero(d)["x"] - 4640) < 40, 600)
    for _ in range(4):
        h.click(4640, 704)
        try:
            h.wait(key_taken, 80)
            return
        except Lost:
            pass
        h.letgo(free)
        h.hold_for(4640, 318, 60)
    raise Lost()


def key_to_door(h):
    h.walk(1, lambda d: False, 2500)


def up_current(h):
    h.walk(1, past(5450), 1500)
    h.hold(5470, 1000, lambda d: hero(d)["y"] > 800, 900)
    h.walk(1, lambda d: False, 700)


def along_shelf(h):
    h.walk(1, lambda d: False, 2500)


def to_last_door(h):
    h.walk(1, lambda d: False, 2500)


def grip_guide(h):
    h.walk(1, past(7650), 1000)
    h.hold_for(7780, 838, 150)
    # The guide comes to the far side of the chasm; the hero walks up to the
    # edge and an arm is shot at it.
    h.wait(lambda d: guide(d)[0] > 8080, 1500)
    h.walk(1, past(7930), 600)
    gx, gy = guide(h.d())
    h.grip(gx + 20, gy - 10, lambda d: tut(d)["guideCarries"], 600, clicks=5)


def ride(h):
    # "Hold on tight!": the hand that clicked the guide keeps still, and as
    # the screen follows the hero the pointer stays where it was against
    # him, up at the guide, reeling him in under it while it swims him over
    # the chest's shelf.
    gx, gy = guide(h.d())
    hx, hy = hero(h.d())["x"], hero(h.d())["y"]
    h.hold_above(gy - hy, past(8560), 3000, dx=gx - hx)


def to_chest(h):
    h.letgo(free)
    h.walk(1, past(8760), 1000)
    for _ in range(3):
        h.press()
        h.wait(lambda d: False, 120)


STEPS = [
    Step("first door", "walk: the pointer held to the side", stage(1), to_first_door),
    Step("the gap", "walk up the steps, jump the gap (sweep up)", stage(2), jump_gap),
    Step("slab's end", "walk through the second door", past(2880), to_slab_end),
    Step("the mark", "click the marked ceiling to grip it", lambda d: tut(d)["spotGripped"], grip_mark),
    Step("to the guide", "hang, reach the guide, right click to let go",
         lambda d: tut(d)["guideReached"] and free(d), to_guide),
    Step("third door", "walk up out of the dip", stage(3), out_of_dip),
    Step("the key", "stand under the key, click it", key_taken, take_key),
    Step("fourth door", "carry the key to the door and up its ledge", stage(4), key_to_door),
    Step("the current", "into the current, up it, onto the shelf",
         lambda d: hero(d)["x"] > 5900 and hero(d)["y"] > 780, up_current),
    Step("fifth door", "along the shelf, down and up the steps", stage(5), along_shelf),
    Step("last door", "walk on to the last door", stage(6), to_last_door),
    Step("grip the guide", "at the chasm, click the guide to grip it",
         lambda d: tut(d)["guideCarries"], grip_guide),
    Step("the ride", "hold on while the guide swims over the shelf", past(8560), ride, way=0),
    Step("the chest", "let go over the shelf, walk to the chest, click on",
         lambda d: d["gameState"] == 9, to_chest),
]

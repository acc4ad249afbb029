"""The person the tolerance tool plays with: each input stays within the
ranges the model promises, the aim error has its spread, and a replay is
cut where a step begins without leaving a button held."""

import importlib.machinery
import importlib.util
import math
import os
import random
import statistics
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "..", "tools", "replay")
sys.path.insert(0, TOOLS)
import human  # noqa: E402

# The tool itself is a script without a .py name.
_loader = importlib.machinery.SourceFileLoader("tolerance", os.path.join(TOOLS, "tolerance"))
_spec = importlib.util.spec_from_loader("tolerance", _loader)
tolerance = importlib.util.module_from_spec(_spec)
_loader.exec_module(tolerance)

DRAWS = 4000


class PersonCase(unittest.TestCase):
    def setUp(self):
        self.p = human.Person(random.Random(7))

    def test_waits_and_reactions_stay_in_their_ranges(self):
        reads = [self.p.read() for _ in range(DRAWS)]
        waits = [self.p.hesitate() for _ in range(DRAWS)]
        reacts = [self.p.react() for _ in range(DRAWS)]
        places = [self.p.replace() for _ in range(DRAWS)]
        for name, got, lo, hi in (("read", reads, 200, 800), ("hesitate", waits, 0, 200),
                                  ("react", reacts, 0, 25), ("replace", places, 10, 40)):
            with self.subTest(name):
                self.assertGreaterEqual(min(got), lo)
                self.assertLessEqual(max(got), hi)
                # Spread over the range, not stuck at one end.
                self.assertLess(min(got), lo + (hi - lo) * 0.1)
                self.assertGreater(max(got), hi - (hi - lo) * 0.1)

    def test_aim_error_is_round_and_about_twelve_pixels(self):
        dx, dy = zip(*(self.p.aim(100.0, -50.0) for _ in range(DRAWS)))
        dx = [x - 100.0 for x in dx]
        dy = [y + 50.0 for y in dy]
        for axis in (dx, dy):
            self.assertAlmostEqual(statistics.mean(axis), 0.0, delta=1.0)
            self.assertAlmostEqual(statistics.pstdev(axis), 12.0, delta=0.8)

    def test_a_flick_sweeps_up_across_the_hero_within_its_span_and_passes(self):
        hx, hy = 1000.0, 500.0
        for lean in (-30.0, 0.0, 30.0):
            for _ in range(DRAWS // 4):
                points, (x0, y0) = self.p.flick(hx, hy, lean)
                with self.subTest(lean=lean):
                    self.assertTrue(3 <= len(points) <= 8)
                    self.assertTrue(20.0 <= hy - y0 <= 80.0)
                    x1, y1 = points[-1]
                    self.assertTrue(100.0 - 1e-6 <= math.hypot(x1 - x0, y1 - y0) <= 300.0 + 1e-6)
                    # It ends above the hero (it crossed his height going up).
                    self.assertGreater(y1, hy)
                    # No wider than the lean and its wobble.
                    tilt = math.degrees(math.atan2(x1 - x0, y1 - y0))
                    self.assertLessEqual(abs(tilt - lean), 10.0 + 1e-6)

    def test_walking_holds_the_pointer_to_the_side_never_twice_alike(self):
        for way in (1, -1):
            offsets = [self.p.walk_offset(way) for _ in range(DRAWS)]
            self.assertTrue(all(150.0 <= way * dx <= 450.0 and -40.0 <= dy <= 40.0 for dx, dy in offsets))
            self.assertEqual(len(set(offsets)), len(offsets))

    def test_the_same_seed_plays_the_same(self):
        a = human.Person(random.Random("1:4:2:3"))
        b = human.Person(random.Random("1:4:2:3"))
        self.assertEqual([a.flick(0, 0, 20) for _ in range(5)], [b.flick(0, 0, 20) for _ in range(5)])


class PrefixCase(unittest.TestCase):
    LINES = [(1, "1 cursor 10 20"), (5, "5 button left down"), (7, "7 button left up"),
             (9, "9 button right down"), (12, "12 button right up"), (15, "15 cursor 1 1")]

    def test_cut_before_the_step_lets_go_of_a_held_button(self):
        cases = [(6, ["1 cursor 10 20", "5 button left down", "6 button left up"]),
                 (8, ["1 cursor 10 20", "5 button left down", "7 button left up"]),
                 (10, ["1 cursor 10 20", "5 button left down", "7 button left up",
                       "9 button right down", "10 button right up"]),
                 (1, [])]
        for start, want in cases:
            with self.subTest(start=start):
                self.assertEqual(tolerance.prefix(self.LINES, start), want)

    def test_each_step_starts_where_the_route_first_meets_the_last_goal(self):
        steps = [human.Step(str(k), "", goal, None) for k, goal in enumerate(
            [lambda d: d["hero"]["x"] > 10, lambda d: d["hero"]["x"] > 5, lambda d: True])]
        rows = [{"frame": f, "hero": {"x": x}} for f, x in ((4, 0), (8, 6), (12, 11), (16, 3), (20, 7))]
        # The second goal (x > 5) already held at 8, but counts only after
        # the second step began at 12.
        self.assertEqual(tolerance.starts(steps, rows), [1, 12, 20])


if __name__ == "__main__":
    unittest.main()

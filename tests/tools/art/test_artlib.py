"""The art manifest reader, its checks, sheet layout and script writing."""

import os
import struct
import sys
import tempfile
import textwrap
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "art"))
import artlib  # noqa: E402


def write_png(path, w, h):
    """A blank RGBA PNG of w x h."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + b"\x00" * (4 * w) for _ in range(h))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class ManifestCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.png = os.path.join(self.dir, "sheet.png")   # absolute: joins past the repository root
        write_png(self.png, 28, 24)

    def tearDown(self):
        self.tmp.cleanup()

    def load(self, body):
        path = os.path.join(self.dir, "manifest.py")
        with open(path, "w") as f:
            f.write(textwrap.dedent(body).replace("PNG", repr(self.png)))
        return artlib.load_art([path])

    def errors(self, body):
        return artlib.check(self.load(body), rendered=True)


class CheckTest(ManifestCase):
    GOOD = textwrap.dedent("""
        texture("T", PNG)
        animation("A", "T", [rect(PNG, 0, 0, 28, 24, 0.1), rect(PNG, 2, 2, 10, 8)])
        kind(4, ["A"])
    """)

    def test_a_consistent_manifest_passes(self):
        self.assertEqual(self.errors(self.GOOD), [])

    def test_each_fault_is_reported(self):
        cases = [
            ("frame outside its image",
             'texture("T", PNG)\nanimation("A", "T", [rect(PNG, 20, 0, 9, 24)])\n', "lies outside"),
            ("negative corner",
             'texture("T", PNG)\nanimation("A", "T", [rect(PNG, -1, 0, 4, 4)])\n', "lies outside"),
            ("missing image",
             'texture("T", "/nonexistent/x.png")\n', "missing image"),
            ("name twice in a kind",
             'texture("T", PNG)\nanimation("A", "T", [rect(PNG, 0, 0, 4, 4)])\nkind(1, ["A", "A"])\n', "twice"),
            ("undeclared name in a kind",
             'kind(1, ["Nope"])\n', "undeclared"),
            ("texture not registered",
             'animation("A", "U", [rect(PNG, 0, 0, 4, 4)])\n', "unregistered texture"),
            ("same name, other frames",
             'texture("T", PNG)\nanimation("A", "T", [rect(PNG, 0, 0, 4, 4)])\n'
             'animation("A", "T", [rect(PNG, 0, 0, 5, 4)])\n', "differs"),
            ("texture name twice",
             'texture("T", PNG)\ntexture("T", PNG)\n', "already declared"),
            ("negative duration",
             'texture("T", PNG)\nanimation("A", "T", [rect(PNG, 0, 0, 4, 4, -1)])\n', "duration"),
            ("a broken manifest",
             'raise ValueError("boom")\n', "ValueError"),
        ]
        for label, body, needle in cases:
            with self.subTest(label):
                errs = self.errors(body)
                self.assertTrue(any(needle in e for e in errs), (label, errs))

    def test_same_name_with_same_frames_is_one_animation(self):
        art = self.load(self.GOOD + '\nanimation("A", "T", [rect(PNG, 0, 0, 28, 24, 0.1), rect(PNG, 2, 2, 10, 8)])\n'
                                    'kind(5, ["A"])\n')
        self.assertEqual(artlib.check(art), [])
        self.assertEqual(len(art.animations), 1)
        self.assertEqual([n for n, _ in art.kinds[5]], ["A"])


class SheetTest(unittest.TestCase):
    def test_cells_skip_their_padding(self):
        img = artlib.Image("x.png", (10, 8), ["<g/>"] * 3, cols=2, pad=2, origin="t")
        self.assertEqual(img.pixel_size(), (28, 24))
        self.assertEqual([img.cell_rect(i) for i in range(3)], [(2, 2, 10, 8), (16, 2, 10, 8), (2, 14, 10, 8)])

    def test_ids_are_made_unique_per_cell(self):
        svg = '<linearGradient id="g"/><path fill="url(#g)"/><use href="#g"/><text>id="g" url(#other)</text>'
        out = artlib._prefix_ids(svg, "c1_")
        self.assertIn('id="c1_g"', out)
        self.assertIn("url(#c1_g)", out)
        self.assertIn('href="#c1_g"', out)
        self.assertIn("url(#other)", out, "references to ids the frame does not define stay as they are")

    def test_a_frame_document_is_scaled_into_its_cell(self):
        doc = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="16" viewBox="0 0 20 16"><g/></svg>'
        out = artlib._nested(doc, 16, 2, 10, 8, 2)
        self.assertIn('x="14" y="0" width="14" height="12"', out)
        self.assertIn('viewBox="-4 -4 28 24"', out, "the padding keeps the frame's own scale")


class ScriptTest(ManifestCase):
    def test_frames_become_texture_fractions(self):
        art = self.load(CheckTest.GOOD)
        text = artlib.animation_script(art, {self.png: (28, 24)})
        self.assertIn("[4] = { \"A\" }", text)
        self.assertIn("{ 0.0, 0.0, 1.0, 1.0, 0.1 }", text)
        self.assertIn("{ 0.0714286, 0.0833333, 0.4285714, 0.4166667, 0.0 }", text)

    def test_texture_script_lists_names_in_declaration_order(self):
        art = self.load('texture("B", PNG)\ntexture("A", PNG)\n')
        text = artlib.texture_script(art)
        self.assertLess(text.index('"B"'), text.index('"A"'))
        self.assertIn("function LoadTextures()", text)

    def test_quotes_in_names_are_escaped(self):
        self.assertEqual(artlib._lua_str('a"b\\c'), '"a\\"b\\\\c"')


if __name__ == "__main__":
    unittest.main()

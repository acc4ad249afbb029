"""Reads the art manifests, renders their images and writes the two game scripts.

A manifest is a Python file `art/<area>/manifest.py` run with the helpers of
`ManifestApi` as its globals (see art/README.md). The manifests only describe;
this module does the work, so `--check` can validate without rendering.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTURE_SCRIPT = "_Graphics/gfx_LoadTextures.lua"
ANIMATION_SCRIPT = "_GameObjects/obj_LoadAnimations.lua"


class ArtError(Exception):
    pass


# ---------------------------------------------------------------- records

class Image:
    """One PNG to render: a single picture or a sheet of frame cells."""

    def __init__(self, out, size, sources, cols, pad, origin):
        self.out = out
        self.size = size          # cell size (w, h) in pixels
        self.sources = sources    # list of SVG texts or file paths, one per cell
        self.cols = cols
        self.pad = pad            # pixels of drawing kept around each cell
        self.origin = origin

    def rows(self):
        return (len(self.sources) + self.cols - 1) // self.cols

    def pixel_size(self):
        w, h = self.size
        p = self.pad
        return (self.cols * (w + 2 * p), self.rows() * (h + 2 * p))

    def cell_rect(self, index):
        """(x, y, w, h) of cell `index` without its padding."""
        w, h = self.size
        p = self.pad
        col, row = index % self.cols, index // self.cols
        return (col * (w + 2 * p) + p, row * (h + 2 * p) + p, w, h)


class Frame:
    def __init__(self, image, rect, duration):
        self.image = image        # path relative to the repository root
        self.rect = rect          # (x, y, w, h) in pixels
        self.duration = duration  # seconds, 0 = held


class Animation:
    def __init__(self, name, texture, frames, loop, origin):
        self.name = name
        self.texture = texture
        self.frames = frames
        self.loop = loop
        self.origin = origin

    def same_as(self, other):
        return (self.texture == other.texture and self.loop == other.loop and
                [(f.image, f.rect, f.duration) for f in self.frames] ==
                [(f.image, f.rect, f.duration) for f in other.frames])


class Art:
    """Everything all manifests declared."""

    def __init__(self):
        self.images = {}       # out path -> Image
        self.textures = []     # (name, path, origin), declaration order
        self.animations = {}   # name -> Animation
        self.kinds = {}        # kind number -> list of (name, origin)
        self.errors = []

    def texture_path(self, name):
        for n, path, _ in self.textures:
            if n == name:
                return path
        return None


# ---------------------------------------------------------------- manifest API

class ManifestApi:
    """The functions a manifest calls. `here` is the manifest's directory."""

    def __init__(self, art, manifest_path):
        self.art = art
        self.path = os.path.relpath(manifest_path, ROOT)
        self.here = os.path.dirname(manifest_path)

    def _where(self):
        # the manifest line that made the call, for error messages
        frame = sys._getframe(2)
        while frame and os.path.abspath(frame.f_code.co_filename) != os.path.join(ROOT, self.path):
            frame = frame.f_back
        return "%s:%d" % (self.path, frame.f_lineno if frame else 0)

    def _source(self, src):
        if isinstance(src, str) and src.lstrip().startswith("<"):
            return src
        path = os.path.join(self.here, src)
        return ("file", path)

    def image(self, out, src, size):
        """A single picture: `src` (SVG text or a file beside the manifest) -> `out`."""
        return self.sheet(out, [src], size, cols=1, pad=0)

    def sheet(self, out, frames, cell, cols=None, pad=2):
        """Frames packed left to right, top to bottom into cells of `cell` pixels."""
        where = self._where()
        if out in self.art.images:
            self.art.errors.append("%s: image %s is already made at %s"
                                   % (where, out, self.art.images[out].origin))
            return out
        if not frames:
            self.art.errors.append("%s: sheet %s has no frames" % (where, out))
            return out
        cols = cols or len(frames)
        self.art.images[out] = Image(out, tuple(cell), [self._source(f) for f in frames],
                                     cols, pad, where)
        return out

    def texture(self, name, path):
        """Registers `path` under `name` in the texture script."""
        self.art.textures.append((name, path, self._where()))
        return name

    def cell(self, image, index, duration=0.0):
        """Frame = cell `index` of a sheet declared with `sheet`/`image`."""
        img = self.art.images.get(image)
        if img is None:
            raise ArtError("%s: cell() of unknown image %s (declare it first)" % (self._where(), image))
        return Frame(image, img.cell_rect(index), float(duration))

    def cells(self, image, first, count, duration):
        """`count` consecutive cells starting at `first`, each shown `duration` s.
        `duration` may be a list with one value per frame."""
        durs = duration if isinstance(duration, (list, tuple)) else [duration] * count
        return [self.cell(image, first + i, durs[i]) for i in range(count)]

    def rect(self, image, x, y, w, h, duration=0.0):
        """A frame from an explicit pixel rectangle of any image."""
        return Frame(image, (x, y, w, h), float(duration))

    def animation(self, name, texture, frames, loop=True):
        """Declares an animation. `loop` is documentation for reviewers: the
        object's code decides whether it loops."""
        where = self._where()
        anim = Animation(name, texture, list(frames), bool(loop), where)
        old = self.art.animations.get(name)
        if old is not None and not old.same_as(anim):
            self.art.errors.append("%s: animation %s differs from its declaration at %s "
                                   "(a name means the same frames in every kind)"
                                   % (where, name, old.origin))
        elif old is None:
            self.art.animations[name] = anim
        return name

    def kind(self, number, names):
        """The animation list of entity kind `number`, in index order."""
        where = self._where()
        lst = self.art.kinds.setdefault(int(number), [])
        for n in names:
            lst.append((n, where))

    def namespace(self):
        api = {k: getattr(self, k) for k in
               ("image", "sheet", "texture", "cell", "cells", "rect", "animation", "kind")}
        api["HERE"] = self.here
        api["__file__"] = os.path.join(ROOT, self.path)
        api["__name__"] = "manifest"
        return api


def find_manifests(tracked=False):
    """Every art/**/manifest.py; with `tracked`, only those git knows."""
    if tracked:
        out = subprocess.run(["git", "-C", ROOT, "ls-files", "art"], capture_output=True, text=True, check=True)
        return sorted(os.path.join(ROOT, p) for p in out.stdout.split() if p.endswith("/manifest.py"))
    found = []
    art_dir = os.path.join(ROOT, "art")
    for dirpath, dirnames, filenames in os.walk(art_dir):
        dirnames.sort()
        if "manifest.py" in filenames:
            found.append(os.path.join(dirpath, "manifest.py"))
    return sorted(found)


def load_art(manifests=None):
    art = Art()
    # art/lib holds the drawing helpers every area may import
    sys.path.insert(0, os.path.join(ROOT, "art", "lib"))
    for path in manifests or find_manifests():
        api = ManifestApi(art, path)
        sys.path.insert(0, os.path.dirname(path))
        try:
            with open(path) as f:
                code = compile(f.read(), path, "exec")
            exec(code, api.namespace())
        except ArtError as e:
            art.errors.append(str(e))
        except Exception as e:  # a broken manifest is reported, not a crash
            import traceback
            tb = traceback.extract_tb(e.__traceback__)[-1]
            art.errors.append("%s:%d: %s: %s" % (os.path.relpath(tb.filename, ROOT), tb.lineno,
                                                 type(e).__name__, e))
        finally:
            sys.path.pop(0)
    return art


# ---------------------------------------------------------------- checking

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ArtError("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def check(art, rendered=True):
    """Returns the list of problems. With `rendered`, the PNGs must exist."""
    errors = list(art.errors)
    names = {}
    for name, path, where in art.textures:
        if name in names:
            errors.append("%s: texture %s already declared at %s" % (where, name, names[name]))
        names[name] = where
        if not os.path.isfile(os.path.join(ROOT, path)):
            errors.append("%s: texture %s: missing image %s" % (where, name, path))
    sizes = {}
    for anim in art.animations.values():
        if art.texture_path(anim.texture) is None:
            errors.append("%s: animation %s uses unregistered texture %s"
                          % (anim.origin, anim.name, anim.texture))
        if not anim.frames:
            errors.append("%s: animation %s has no frames" % (anim.origin, anim.name))
        for i, fr in enumerate(anim.frames):
            if art.texture_path(anim.texture) not in (None, fr.image):
                errors.append("%s: animation %s frame %d is cut from %s, not from its texture %s"
                              % (anim.origin, anim.name, i, fr.image, art.texture_path(anim.texture)))
            if fr.duration < 0 or fr.duration != fr.duration:
                errors.append("%s: animation %s frame %d has duration %r"
                              % (anim.origin, anim.name, i, fr.duration))
            size = sizes.get(fr.image)
            if size is None:
                full = os.path.join(ROOT, fr.image)
                if os.path.isfile(full):
                    size = sizes[fr.image] = png_size(full)
                elif fr.image in art.images and not rendered:
                    size = sizes[fr.image] = art.images[fr.image].pixel_size()
                else:
                    errors.append("%s: animation %s: missing image %s" % (anim.origin, anim.name, fr.image))
                    continue
            x, y, w, h = fr.rect
            if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
                errors.append("%s: animation %s frame %d rectangle %r lies outside %s (%dx%d)"
                              % (anim.origin, anim.name, i, fr.rect, fr.image, size[0], size[1]))
    for number, entries in sorted(art.kinds.items()):
        seen = {}
        for name, where in entries:
            if name in seen:
                errors.append("%s: kind %d lists %s twice (also at %s)" % (where, number, name, seen[name]))
            seen[name] = where
            if name not in art.animations:
                errors.append("%s: kind %d lists undeclared animation %s" % (where, number, name))
    return errors


# ---------------------------------------------------------------- rendering

_ID = re.compile(r'\bid="([^"]+)"')


def _prefix_ids(svg, prefix):
    ids = set(_ID.findall(svg))
    if not ids:
        return svg
    svg = _ID.sub(lambda m: 'id="%s%s"' % (prefix, m.group(1)), svg)

    def ref(m):
        name = m.group(2)
        return m.group(1) + (prefix + name if name in ids else name)
    return re.sub(r'(url\(#|href="#)([^)"]+)', ref, svg)


def _read_source(src):
    if isinstance(src, tuple):
        with open(src[1]) as f:
            return f.read()
    return src


def _nested(svg, x, y, w, h, pad):
    """Places one frame document (or fragment) into the sheet at (x, y)."""
    svg = re.sub(r"<\?xml[^>]*\?>", "", svg).strip()
    svg = re.sub(r"<!DOCTYPE[^>]*>", "", svg).strip()
    box = 'x="%d" y="%d" width="%d" height="%d"' % (x - pad, y - pad, w + 2 * pad, h + 2 * pad)
    m = re.match(r"<svg\b([^>]*)>", svg)
    if not m:
        return ('<svg %s viewBox="%g %g %g %g" overflow="hidden">%s</svg>'
                % (box, -pad, -pad, w + 2 * pad, h + 2 * pad, svg))
    attrs = m.group(1)
    vb = re.search(r'viewBox="([^"]+)"', attrs)
    if vb:
        vx, vy, vw, vh = [float(v) for v in vb.group(1).replace(",", " ").split()]
    else:
        vx, vy, vw, vh = 0.0, 0.0, float(w), float(h)
    sx, sy = vw / w, vh / h
    attrs = re.sub(r'\s(x|y|width|height|viewBox|xmlns(:\w+)?)="[^"]*"', "", attrs)
    head = '<svg %s viewBox="%g %g %g %g" overflow="hidden"%s>' % (
        box, vx - pad * sx, vy - pad * sy, vw + 2 * pad * sx, vh + 2 * pad * sy, attrs)
    return head + svg[m.end():]


def sheet_svg(img):
    W, H = img.pixel_size()
    parts = ['<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
             'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (W, H, W, H)]
    for i, src in enumerate(img.sources):
        x, y, w, h = img.cell_rect(i)
        parts.append(_nested(_prefix_ids(_read_source(src), "c%d_" % i), x, y, w, h, img.pad))
    parts.append("</svg>\n")
    return "\n".join(parts)


def render_svg(svg, out_path, size):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-f", "png", "-w", str(size[0]), "-h", str(size[1]),
                        "-o", out_path, tmp], check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        raise ArtError("rsvg-convert failed on %s: %s" % (out_path, e))
    finally:
        os.unlink(tmp)


def write_svg(svg, out_path):
    """An output named .svg keeps the picture as vectors (the desktop's scalable icon)."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "w") as f:
        f.write(svg)


def render(art, only=None, keep_svg=None):
    for out, img in sorted(art.images.items()):
        if only and not any(o in out for o in only):
            continue
        svg = sheet_svg(img)
        if keep_svg:
            with open(os.path.join(keep_svg, os.path.basename(out) + ".svg"), "w") as f:
                f.write(svg)
        if out.endswith(".svg"):
            write_svg(svg, os.path.join(ROOT, out))
        else:
            render_svg(svg, os.path.join(ROOT, out), img.pixel_size())


# ---------------------------------------------------------------- scripts

HEADER = ("-- Written by tools/build-art from the manifests under art/; edit those, not this.\n"
          "-- Running this file only defines values and functions.\n\n")


def _lua_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _num(v):
    s = "%.7f" % v
    s = s.rstrip("0")
    return s + "0" if s.endswith(".") else s


def texture_script(art):
    lines = [HEADER, "GloambyTextures = {\n"]
    for name, path, _ in art.textures:
        lines.append("  { %s, %s },\n" % (_lua_str(name), _lua_str(path)))
    lines.append("}\n\n")
    lines.append(
        "-- Registers every texture; true only when every one of them loaded.\n"
        "function LoadTextures()\n"
        "  local allLoaded = true\n"
        "  for i, entry in ipairs(GloambyTextures) do\n"
        "    if GameTable.LoadTexture(GFX, entry[1], entry[2]) ~= true then\n"
        "      allLoaded = false\n"
        "    end\n"
        "  end\n"
        "  return allLoaded\n"
        "end\n")
    return "".join(lines)


def animation_script(art, sizes):
    out = [HEADER]
    out.append("-- Animation names of each entity kind, in index order.\nGloambyKinds = {\n")
    for number, entries in sorted(art.kinds.items()):
        out.append("  [%d] = { %s },\n" % (number, ", ".join(_lua_str(n) for n, _ in entries)))
    out.append("}\n\n")
    out.append("-- name = { texture, { { u0, v0, u1, v1, seconds }, ... } }; 0 seconds holds a frame.\n"
               "GloambyAnimations = {\n")
    for name in sorted(art.animations):
        anim = art.animations[name]
        frames = []
        for fr in anim.frames:
            iw, ih = sizes[fr.image]
            x, y, w, h = fr.rect
            frames.append("{ %s, %s, %s, %s, %s }" % (
                _num(x / iw), _num(y / ih), _num((x + w) / iw), _num((y + h) / ih), _num(fr.duration)))
        out.append("  [%s] = { %s, {\n    %s } },\n" % (_lua_str(name), _lua_str(anim.texture),
                                                        ",\n    ".join(frames)))
    out.append("}\n\n")
    out.append(
        "-- A kind without art declares nothing.\n"
        "function LoadAnimations(kind)\n"
        "  local names = GloambyKinds[kind] or {}\n"
        "  for i, name in ipairs(names) do\n"
        "    EntTable.LoadAnimation(this, name)\n"
        "  end\n"
        "end\n\n"
        "local function findAnimation(name)\n"
        "  local anim = GloambyAnimations[name]\n"
        "  if anim == nil then\n"
        "    error(\"unknown animation \" .. tostring(name))\n"
        "  end\n"
        "  return anim\n"
        "end\n\n"
        "function GetAnimTxtreName(name)\n"
        "  return findAnimation(name)[1]\n"
        "end\n\n"
        "function LoadFrames(name)\n"
        "  local anim = findAnimation(name)\n"
        "  for i, f in ipairs(anim[2]) do\n"
        "    EntTable.LoadFrame(this, f[1], f[2], f[3], f[4], f[5])\n"
        "  end\n"
        "end\n")
    return "".join(out)


def write_scripts(art):
    sizes = {}
    for anim in art.animations.values():
        for fr in anim.frames:
            if fr.image not in sizes:
                sizes[fr.image] = png_size(os.path.join(ROOT, fr.image))
    with open(os.path.join(ROOT, TEXTURE_SCRIPT), "w") as f:
        f.write(texture_script(art))
    with open(os.path.join(ROOT, ANIMATION_SCRIPT), "w") as f:
        f.write(animation_script(art, sizes))

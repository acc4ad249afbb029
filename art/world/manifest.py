# The world: the hero, creatures, props, tiles, decorations, backgrounds and
# particles. Run by tools/build-art; the helpers are described in art/README.md.

import hero

A = "_Assets/_art/"

# ---------------------------------------------------------------- the hero
# kind 10: body overlay (index = selected arm + 1), kind 11: skin,
# kind 12: face, kind 18: arm mark (index = marked arm + 1).
skin_sheet = sheet(A + "hero_skin.png", [
    hero.skin(),
    hero.skin(pale=True, glow=0.0),
    hero.skin(pale=True, glow=1.0),
], (hero.SKIN_W, hero.SKIN_H))
texture("GloambySkin", skin_sheet)
animation("GloambyBody", "GloambySkin", [cell(skin_sheet, 0)])
animation("InvincibleGloamby", "GloambySkin", cells(skin_sheet, 1, 2, 0.18))
kind(11, ["GloambyBody", "InvincibleGloamby"])

overlay_sheet = sheet(A + "hero_overlay.png",
                      [hero.overlay_empty(), hero.overlay_hurt(1.0), hero.overlay_hurt(0.45)] +
                      [hero.overlay_arm(k) for k in range(5)],
                      (hero.SKIN_W, hero.SKIN_H), cols=4)
texture("GloambyOverlay", overlay_sheet)
animation("PlayerIdle", "GloambyOverlay", [cell(overlay_sheet, 0)])
for k in range(5):
    animation("GloambyArm%d" % k, "GloambyOverlay", [cell(overlay_sheet, 3 + k)])
animation("PlayerHurt", "GloambyOverlay", cells(overlay_sheet, 1, 2, 0.1))
kind(10, ["PlayerIdle"] + ["GloambyArm%d" % k for k in range(5)] + ["PlayerHurt"])

mark_sheet = sheet(A + "hero_mark.png", [hero.overlay_empty()] + [hero.mark_arm(k) for k in range(5)],
                   (hero.SKIN_W, hero.SKIN_H), cols=3)
texture("GloambyMark", mark_sheet)
animation("GloambyMarkNone", "GloambyMark", [cell(mark_sheet, 0)])
for k in range(5):
    animation("GloambyMark%d" % k, "GloambyMark", [cell(mark_sheet, 1 + k)])
kind(18, ["GloambyMarkNone"] + ["GloambyMark%d" % k for k in range(5)])

face_sheet = sheet(A + "hero_face.png", [
    hero.face_happy(1.0), hero.face_happy(0.45), hero.face_happy(0.0),
    hero.face_hurt(0.0), hero.face_hurt(1.2),
], (hero.FACE, hero.FACE))
texture("GloambyFace", face_sheet)
animation("GloambyHappyFace", "GloambyFace",
          [cell(face_sheet, 0, 2.8), cell(face_sheet, 1, 0.05), cell(face_sheet, 2, 0.09),
           cell(face_sheet, 1, 0.05), cell(face_sheet, 0, 1.6), cell(face_sheet, 1, 0.05),
           cell(face_sheet, 2, 0.08), cell(face_sheet, 1, 0.05)])
animation("GloambyHurtFace", "GloambyFace", cells(face_sheet, 3, 2, 0.12))
kind(12, ["GloambyHappyFace", "GloambyHurtFace"])

# The player registers "arrow" itself from this file.
image(A + "art_arrow.png", hero.arrow(), (hero.ARROW_W, hero.ARROW_H))

# ---------------------------------------------------------------- tiles (kind 9)
import os
import tiles

tile_pictures = tiles.all_tiles()
wanted = tiles.count_in_table(os.path.join(HERE, "..", "..", "tools", "levelc", "levelc_TileTable.h"))
if wanted is not None and wanted > len(tile_pictures):
    raise ValueError("the tile table wants %d tiles, tiles.py draws %d" % (wanted, len(tile_pictures)))
tile_sheet = sheet(A + "tiles_rock.png", tile_pictures, (65, 65), cols=6, pad=2)
texture("RockTiles", tile_sheet)
kind(9, [animation("Tile%d" % i, "RockTiles", [cell(tile_sheet, i)]) for i in range(len(tile_pictures))])

# ---------------------------------------------------------------- backgrounds and backdrops
import backdrops

image(A + "art_waterBackground3.png", backdrops.water(), (512, 512))
image(A + "cliffs-back.png", backdrops.cliffs(), (1024, 512))
image(A + "ship_sunken.png", backdrops.ship(), (1024, 512))
image(A + "art_end.png", backdrops.end_grotto(), (512, 512))
for piece in ("0", "1", "2", "3", "02", "12", "22", "32"):
    image(A + "art_fadeShipSand_%s.png" % piece, backdrops.hull_strip(piece),
          (backdrops.STRIP_W, backdrops.STRIP_H))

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

# ---------------------------------------------------------------- creatures
import creatures as cr

# Shark (kind 8): drawn facing left, the right-facing frames mirrored. The two
# turns are the same head-on view: the shark's code picks either name for
# either final direction, and a head-on turn reads right both ways.
shark_sheet = sheet(A + "shark.png",
                    [cr.shark_swim(i / 4.0, True) for i in range(4)] +
                    [cr.shark_swim(i / 4.0, False) for i in range(4)] +
                    [cr.shark_front(k) for k in (0.0, 0.5, 1.0)] +
                    [cr.shark_attack(m, i / 3.0, True) for i, m in enumerate((1.0, 0.55, 0.15))] +
                    [cr.shark_attack(m, i / 3.0, False) for i, m in enumerate((1.0, 0.55, 0.15))],
                    cr.SHARK, cols=6)
texture("Shark", shark_sheet)
kind(8, [
    animation("SharkSwimLeft", "Shark", cells(shark_sheet, 0, 4, 0.12)),
    animation("SharkSwimRight", "Shark", cells(shark_sheet, 4, 4, 0.12)),
    animation("SharkTurnLeft", "Shark", [cell(shark_sheet, 10, 0.07), cell(shark_sheet, 9, 0.07),
                                         cell(shark_sheet, 8, 0.09), cell(shark_sheet, 9, 0.07)], loop=False),
    animation("SharkTurnRight", "Shark", [cell(shark_sheet, 10, 0.07), cell(shark_sheet, 9, 0.07),
                                          cell(shark_sheet, 8, 0.09), cell(shark_sheet, 9, 0.07)], loop=False),
    animation("SharkAttackLeft", "Shark", cells(shark_sheet, 11, 3, 0.09)),
    animation("SharkAttackRight", "Shark", cells(shark_sheet, 14, 3, 0.09)),
])

eel_sheet = sheet(A + "eel.png", [cr.eel(i / 6.0) for i in range(6)], cr.EEL, cols=2)
texture("Eel", eel_sheet)
kind(3, [animation("EelSwim", "Eel", cells(eel_sheet, 0, 6, 0.1))])

# Blowfish (kind 0): the sprite itself grows from 200 to 300 pixels while
# "BlowfishExpand" plays, so the fish inside the frame grows less than it looks.
puffs = [0.0, 0.2, 0.4, 0.6, 0.8, 1.0]
blow_sheet = sheet(A + "blowfish.png",
                   [cr.blowfish(0.0, f) for f in (0.0, 0.5, 1.0, 0.5)] + [cr.blowfish(p, 0.3) for p in puffs[1:]],
                   cr.BLOWFISH, cols=5)
texture("Blowfish", blow_sheet)
kind(0, [
    animation("BlowfishIdle", "Blowfish", cells(blow_sheet, 0, 4, 0.15)),
    animation("BlowfishExpand", "Blowfish", cells(blow_sheet, 4, 5, 0.06), loop=False),
    animation("BlowfishShrink", "Blowfish", [cell(blow_sheet, 8 - i, 0.09) for i in range(5)] +
              [cell(blow_sheet, 0, 0.09)], loop=False),
])

# Jellyfish (kind 4): its controller never loops, each animation holds its end.
jelly_sheet = sheet(A + "jellyfish.png",
                    [cr.jelly(0.0, p, i / 4.0) for i, p in enumerate((0.0, 1.0, 0.5, 0.0))] +
                    [cr.jelly(1.0, p, i / 4.0) for i, p in enumerate((0.0, 1.0, 0.5, 0.0))] +
                    [cr.jelly(s, 0.0, 0.2) for s in (0.25, 0.5, 0.75)],
                    cr.JELLY, cols=6)
texture("Jellyfish", jelly_sheet)
kind(4, [
    animation("JellyUp", "Jellyfish", cells(jelly_sheet, 0, 4, 0.16), loop=False),
    animation("JellyDown", "Jellyfish", cells(jelly_sheet, 4, 4, 0.2), loop=False),
    animation("JellyTurnUp", "Jellyfish", [cell(jelly_sheet, 10, 0.1), cell(jelly_sheet, 9, 0.1),
                                           cell(jelly_sheet, 8, 0.1)], loop=False),
    animation("JellyTurnDown", "Jellyfish", cells(jelly_sheet, 8, 3, 0.1), loop=False),
])

# Mine (kind 7): never loops, so the idle blink is spelt out for a long while
# and "Boom" ends on a held frame of the last bubbles.
BOOM = 9
mine_sheet = sheet(A + "mine.png", [cr.mine(True), cr.mine(False)] + [cr.boom(i, BOOM) for i in range(BOOM)],
                   cr.MINE, cols=4)
texture("Mine", mine_sheet)
kind(7, [
    animation("MineIdle", "Mine", [cell(mine_sheet, i % 2, 0.7 if i % 2 == 0 else 0.5) for i in range(30)] +
              [cell(mine_sheet, 0, 0)], loop=False),
    animation("Boom", "Mine", cells(mine_sheet, 2, BOOM, [0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.12, 0.15, 0]),
              loop=False),
])

man_sheet = sheet(A + "manatee.png", [cr.manatee(i / 4.0) for i in range(4)] +
                  [cr.manatee_front(k) for k in (0.0, 0.5, 1.0)], cr.MANATEE, cols=4)
texture("Manatee", man_sheet)
kind(6, [
    animation("Man_Swim", "Manatee", cells(man_sheet, 0, 4, 0.18)),
    animation("Man_Turn", "Manatee", [cell(man_sheet, 6, 0.08), cell(man_sheet, 5, 0.08),
                                      cell(man_sheet, 4, 0.1), cell(man_sheet, 5, 0.08), cell(man_sheet, 6, 0.08)],
              loop=False),
])

# The chase boss has no object kind of its own number: 17 is the vent's.
boss_sheet = sheet(A + "chaseboss.png", [cr.boss(i / 4.0) for i in range(4)] +
                   [cr.boss(0.25, b) for b in (0.5, 1.0, 0.3)], cr.BOSS, cols=4)
texture("ChaseBoss", boss_sheet)
kind(32, [
    animation("BossSwim", "ChaseBoss", cells(boss_sheet, 0, 4, 0.16)),
    animation("BossBite", "ChaseBoss", cells(boss_sheet, 4, 3, 0.1)),
])

# ---------------------------------------------------------------- props
import props

door_sheet = sheet(A + "door.png", [props.door()], (104, 196))
texture("Door", door_sheet)
kind(2, [animation("DoorClosed", "Door", [cell(door_sheet, 0)], loop=False)])

key_sheet = sheet(A + "key.png", [props.key(g) for g in (0, 0.2, 0.5, 0.8)], (50, 50))
texture("Key", key_sheet)
kind(5, [animation("KeyIdle", "Key", [cell(key_sheet, 0, 1.4)] + cells(key_sheet, 1, 3, 0.07))])

bob_sheet = sheet(A + "bobber.png", [props.bobber(True, t) for t in (-4, 0, 4, 0)] +
                  [props.bobber(False, t) for t in (-14, -4, 10, 4)], (52, 41))
texture("Bobber", bob_sheet)
kind(19, [
    animation("BobberAt", "Bobber", cells(bob_sheet, 0, 4, 0.25)),
    animation("BobberDet", "Bobber", cells(bob_sheet, 4, 4, 0.2)),
])

# The chest's controller loops, so "ChestOpen" ends on a held frame.
chest_sheet = sheet(A + "chest.png", [props.chest(0.0), props.chest(0.0, 0.5)] +
                    [props.chest(o) for o in (0.25, 0.5, 0.75, 1.0)] +
                    [props.chest(1.0, s) for s in (0.3, 0.6)], (305, 200), cols=4)
texture("Chest", chest_sheet)
kind(23, [
    animation("ChestClosed", "Chest", [cell(chest_sheet, 0, 2.0), cell(chest_sheet, 1, 0.2)]),
    animation("ChestOpen", "Chest", cells(chest_sheet, 2, 4, 0.08) + [cell(chest_sheet, 6, 0.15),
                                                                      cell(chest_sheet, 7, 0.15),
                                                                      cell(chest_sheet, 5, 0)], loop=False),
])

vent_v = sheet(A + "vent_vertical.png", [props.vent(True, i / 4.0) for i in range(4)], (128, 256))
vent_h = sheet(A + "vent_horizontal.png", [props.vent(False, i / 4.0) for i in range(4)], (256, 128), cols=1)
texture("VentVertical", vent_v)
texture("VentHorizontal", vent_h)
kind(17, [
    animation("VentVertical", "VentVertical", cells(vent_v, 0, 4, 0.1)),
    animation("VentHorizontal", "VentHorizontal", cells(vent_h, 0, 4, 0.1)),
])
image(A + "art_airTank.png", props.air_tank(False), (56, 100))
image(A + "art_airTank2.png", props.air_tank(True), (56, 100))

# The renderer repeats a Block's texture every 64 pixels from (0, 0) to
# (width / 64, height / 64), so the slab is one seamless picture of its own.
block_img = image(A + "block_urchins.png", props.block(), (64, 64))
texture("BlockUrchins", block_img)
kind(16, [animation("BlockSpikes", "BlockUrchins", [rect(block_img, 0, 0, 64, 64)])])

# Health meter (kind 20): index = 5 - health.
health_sheet = sheet(A + "health.png", [props.health(5 - i) for i in range(6)], (125, 110), cols=3)
texture("HealthMeter", health_sheet)
kind(20, [animation("Health%d" % (5 - i), "HealthMeter", [cell(health_sheet, i)]) for i in range(6)])

marker_sheet = sheet(A + "tutorial_marker.png", [props.marker(True), props.marker(False)], (125, 120))
texture("TutorialMarker", marker_sheet)
kind(22, [
    animation("TutorialMarkerOn", "TutorialMarker", [cell(marker_sheet, 0)]),
    animation("TutorialMarkerOff", "TutorialMarker", [cell(marker_sheet, 1)]),
])

sign_sheet = sheet(A + "sign.png", [props.sign()], (120, 80))
texture("Sign", sign_sheet)
kind(15, [animation("SignPost", "Sign", [cell(sign_sheet, 0)])])

# "green" is registered by the graphics code itself after the texture script.
image(A + "art_green.png", props.green(), (64, 64))

# ---------------------------------------------------------------- decorations (quads, by path)
import decor

DECORATIONS = {
    "deco_kelp1.png": (decor.kelp(256, 1), (80, 256)),
    "deco_kelp2.png": (decor.kelp(180, 7), (80, 180)),
    "deco_seagrass.png": (decor.seagrass(2), (128, 72)),
    "deco_seagrass2.png": (decor.seagrass(9), (128, 72)),
    "deco_coralBranch.png": (decor.coral_branch(3), (128, 128)),
    "deco_coralBranch2.png": (decor.coral_branch(6, "#ff9a5a"), (128, 128)),
    "deco_coralFan.png": (decor.coral_fan(4), (128, 112)),
    "deco_coralBrain.png": (decor.coral_brain(), (112, 72)),
    "deco_rock1.png": (decor.rock(128, 80, 3), (128, 80)),
    "deco_rock2.png": (decor.rock(96, 64, 8), (96, 64)),
    "deco_shell1.png": (decor.shell(0), (40, 32)),
    "deco_shell2.png": (decor.shell(1), (40, 32)),
    "deco_anemone.png": (decor.anemone(5), (80, 72)),
    "deco_rope.png": (decor.rope(256), (24, 256)),
}
for name, (svg, size) in sorted(DECORATIONS.items()):
    image(A + name, svg, size)

# ---------------------------------------------------------------- particles
P = A + "_particles/"
image(P + "bubble.png", decor.bubble(False), (32, 32))
image(P + "bubble2.png", decor.bubble(True), (32, 32))
for colour in sorted(decor.FISH2):
    image(P + "fish2_%s.png" % colour, decor.fish2(colour), (53, 40))
for colour in sorted(decor.FISH3):
    image(P + "fish3_%s.png" % colour, decor.fish3(colour), (39, 27))

-- Written by tools/build-art from the manifests under art/; edit those, not this.
-- Running this file only defines values and functions.

GloambyTextures = {
  { "GuideWords1", "_Assets/_art/art_guideWords1.png" },
  { "GuideWords2", "_Assets/_art/art_guideWords2.png" },
  { "MenuButtons", "_Assets/_art/art_buttons.png" },
  { "MenuRoundButtons", "_Assets/_art/art_roundButtons.png" },
  { "MenuInvisible", "_Assets/_art/art_buttonInvisible.png" },
  { "Cursors", "_Assets/_art/art_cursors.png" },
  { "GloambySkin", "_Assets/_art/hero_skin.png" },
  { "GloambyOverlay", "_Assets/_art/hero_overlay.png" },
  { "GloambyMark", "_Assets/_art/hero_mark.png" },
  { "GloambyFace", "_Assets/_art/hero_face.png" },
  { "RockTiles", "_Assets/_art/tiles_rock.png" },
  { "Shark", "_Assets/_art/shark.png" },
  { "Eel", "_Assets/_art/eel.png" },
  { "Blowfish", "_Assets/_art/blowfish.png" },
  { "Jellyfish", "_Assets/_art/jellyfish.png" },
  { "Mine", "_Assets/_art/mine.png" },
  { "Manatee", "_Assets/_art/manatee.png" },
  { "ChaseBoss", "_Assets/_art/chaseboss.png" },
  { "Door", "_Assets/_art/door.png" },
  { "Key", "_Assets/_art/key.png" },
  { "Bobber", "_Assets/_art/bobber.png" },
  { "Chest", "_Assets/_art/chest.png" },
  { "VentVertical", "_Assets/_art/vent_vertical.png" },
  { "VentHorizontal", "_Assets/_art/vent_horizontal.png" },
  { "BlockUrchins", "_Assets/_art/block_urchins.png" },
  { "HealthMeter", "_Assets/_art/health.png" },
  { "TutorialMarker", "_Assets/_art/tutorial_marker.png" },
  { "Sign", "_Assets/_art/sign.png" },
}

-- Registers every texture; true only when every one of them loaded.
function LoadTextures()
  local allLoaded = true
  for i, entry in ipairs(GloambyTextures) do
    if GameTable.LoadTexture(GFX, entry[1], entry[2]) ~= true then
      allLoaded = false
    end
  end
  return allLoaded
end

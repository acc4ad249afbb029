-- Written by tools/build-art from the manifests under art/; edit those, not this.
-- Running this file only defines values and functions.

-- Animation names of each entity kind, in index order.
GloambyKinds = {
  [9] = { "Tile0", "Tile1", "Tile2", "Tile3", "Tile4", "Tile5", "Tile6", "Tile7", "Tile8", "Tile9", "Tile10", "Tile11", "Tile12", "Tile13", "Tile14", "Tile15", "Tile16" },
  [10] = { "PlayerIdle", "GloambyArm0", "GloambyArm1", "GloambyArm2", "GloambyArm3", "GloambyArm4", "PlayerHurt" },
  [11] = { "GloambyBody", "InvincibleGloamby" },
  [12] = { "GloambyHappyFace", "GloambyHurtFace" },
  [18] = { "GloambyMarkNone", "GloambyMark0", "GloambyMark1", "GloambyMark2", "GloambyMark3", "GloambyMark4" },
  [21] = { "GuideSays0", "GuideSays1", "GuideSays2", "GuideSays3", "GuideSays4", "GuideSays5", "GuideSays6" },
  [30] = { "ButtonNewGame", "ButtonNewGameOver", "ButtonOptions", "ButtonOptionsOver", "ButtonCredits", "ButtonCreditsOver", "ButtonHighscore", "ButtonHighscoreOver", "ButtonExit", "ButtonExitOver", "ButtonBackMain", "ButtonBackMainOver", "ButtonLevel1", "ButtonLevel1Over", "ButtonLevel1No", "ButtonLevel2", "ButtonLevel2Over", "ButtonLevel2No", "ButtonLevel3", "ButtonLevel3Over", "ButtonLevel3No", "ButtonTutorial", "ButtonTutorialOver", "ButtonNextSong", "ButtonNextSongOver", "ButtonNextSongNo", "ButtonContinue", "ButtonContinueOver", "ButtonQuitLevel", "ButtonQuitLevelOver", "ButtonForward", "ButtonForwardOver", "ButtonBackward", "ButtonBackwardOver", "ButtonUp", "ButtonUpOver", "ButtonUpNo", "ButtonDown", "ButtonDownOver", "ButtonDownNo", "ButtonNextSongPaused", "ButtonNextSongPausedOver", "ButtonNextSongPausedNo", "ButtonInvisible" },
  [31] = { "CursorCrosshair", "CursorMenu" },
}

-- name = { texture, { { u0, v0, u1, v1, seconds }, ... } }; 0 seconds holds a frame.
GloambyAnimations = {
  ["ButtonBackMain"] = { "MenuButtons", {
    { 0.5019231, 0.2536765, 0.7480769, 0.3713235, 0.0 } } },
  ["ButtonBackMainOver"] = { "MenuButtons", {
    { 0.7519231, 0.2536765, 0.9980769, 0.3713235, 0.0 } } },
  ["ButtonBackward"] = { "MenuRoundButtons", {
    { 0.4058824, 0.0147059, 0.5941176, 0.4852941, 0.0 } } },
  ["ButtonBackwardOver"] = { "MenuRoundButtons", {
    { 0.6058824, 0.0147059, 0.7941176, 0.4852941, 0.0 } } },
  ["ButtonContinue"] = { "MenuButtons", {
    { 0.5019231, 0.7536765, 0.7480769, 0.8713235, 0.0 } } },
  ["ButtonContinueOver"] = { "MenuButtons", {
    { 0.7519231, 0.7536765, 0.9980769, 0.8713235, 0.0 } } },
  ["ButtonCredits"] = { "MenuButtons", {
    { 0.0019231, 0.1286765, 0.2480769, 0.2463235, 0.0 } } },
  ["ButtonCreditsOver"] = { "MenuButtons", {
    { 0.2519231, 0.1286765, 0.4980769, 0.2463235, 0.0 } } },
  ["ButtonDown"] = { "MenuRoundButtons", {
    { 0.4058824, 0.5147059, 0.5941176, 0.9852941, 0.0 } } },
  ["ButtonDownNo"] = { "MenuRoundButtons", {
    { 0.8058824, 0.5147059, 0.9941176, 0.9852941, 0.0 } } },
  ["ButtonDownOver"] = { "MenuRoundButtons", {
    { 0.6058824, 0.5147059, 0.7941176, 0.9852941, 0.0 } } },
  ["ButtonExit"] = { "MenuButtons", {
    { 0.0019231, 0.2536765, 0.2480769, 0.3713235, 0.0 } } },
  ["ButtonExitOver"] = { "MenuButtons", {
    { 0.2519231, 0.2536765, 0.4980769, 0.3713235, 0.0 } } },
  ["ButtonForward"] = { "MenuRoundButtons", {
    { 0.0058824, 0.0147059, 0.1941176, 0.4852941, 0.0 } } },
  ["ButtonForwardOver"] = { "MenuRoundButtons", {
    { 0.2058824, 0.0147059, 0.3941176, 0.4852941, 0.0 } } },
  ["ButtonHighscore"] = { "MenuButtons", {
    { 0.5019231, 0.1286765, 0.7480769, 0.2463235, 0.0 } } },
  ["ButtonHighscoreOver"] = { "MenuButtons", {
    { 0.7519231, 0.1286765, 0.9980769, 0.2463235, 0.0 } } },
  ["ButtonInvisible"] = { "MenuInvisible", {
    { 0.0, 0.0, 1.0, 1.0, 0.0 } } },
  ["ButtonLevel1"] = { "MenuButtons", {
    { 0.0019231, 0.3786765, 0.2480769, 0.4963235, 0.0 } } },
  ["ButtonLevel1No"] = { "MenuButtons", {
    { 0.5019231, 0.3786765, 0.7480769, 0.4963235, 0.0 } } },
  ["ButtonLevel1Over"] = { "MenuButtons", {
    { 0.2519231, 0.3786765, 0.4980769, 0.4963235, 0.0 } } },
  ["ButtonLevel2"] = { "MenuButtons", {
    { 0.7519231, 0.3786765, 0.9980769, 0.4963235, 0.0 } } },
  ["ButtonLevel2No"] = { "MenuButtons", {
    { 0.2519231, 0.5036765, 0.4980769, 0.6213235, 0.0 } } },
  ["ButtonLevel2Over"] = { "MenuButtons", {
    { 0.0019231, 0.5036765, 0.2480769, 0.6213235, 0.0 } } },
  ["ButtonLevel3"] = { "MenuButtons", {
    { 0.5019231, 0.5036765, 0.7480769, 0.6213235, 0.0 } } },
  ["ButtonLevel3No"] = { "MenuButtons", {
    { 0.0019231, 0.6286765, 0.2480769, 0.7463235, 0.0 } } },
  ["ButtonLevel3Over"] = { "MenuButtons", {
    { 0.7519231, 0.5036765, 0.9980769, 0.6213235, 0.0 } } },
  ["ButtonNewGame"] = { "MenuButtons", {
    { 0.0019231, 0.0036765, 0.2480769, 0.1213235, 0.0 } } },
  ["ButtonNewGameOver"] = { "MenuButtons", {
    { 0.2519231, 0.0036765, 0.4980769, 0.1213235, 0.0 } } },
  ["ButtonNextSong"] = { "MenuButtons", {
    { 0.7519231, 0.6286765, 0.9980769, 0.7463235, 0.0 } } },
  ["ButtonNextSongNo"] = { "MenuButtons", {
    { 0.2519231, 0.7536765, 0.4980769, 0.8713235, 0.0 } } },
  ["ButtonNextSongOver"] = { "MenuButtons", {
    { 0.0019231, 0.7536765, 0.2480769, 0.8713235, 0.0 } } },
  ["ButtonNextSongPaused"] = { "MenuButtons", {
    { 0.7519231, 0.6286765, 0.9980769, 0.7463235, 0.0 } } },
  ["ButtonNextSongPausedNo"] = { "MenuButtons", {
    { 0.2519231, 0.7536765, 0.4980769, 0.8713235, 0.0 } } },
  ["ButtonNextSongPausedOver"] = { "MenuButtons", {
    { 0.0019231, 0.7536765, 0.2480769, 0.8713235, 0.0 } } },
  ["ButtonOptions"] = { "MenuButtons", {
    { 0.5019231, 0.0036765, 0.7480769, 0.1213235, 0.0 } } },
  ["ButtonOptionsOver"] = { "MenuButtons", {
    { 0.7519231, 0.0036765, 0.9980769, 0.1213235, 0.0 } } },
  ["ButtonQuitLevel"] = { "MenuButtons", {
    { 0.0019231, 0.8786765, 0.2480769, 0.9963235, 0.0 } } },
  ["ButtonQuitLevelOver"] = { "MenuButtons", {
    { 0.2519231, 0.8786765, 0.4980769, 0.9963235, 0.0 } } },
  ["ButtonTutorial"] = { "MenuButtons", {
    { 0.2519231, 0.6286765, 0.4980769, 0.7463235, 0.0 } } },
  ["ButtonTutorialOver"] = { "MenuButtons", {
    { 0.5019231, 0.6286765, 0.7480769, 0.7463235, 0.0 } } },
  ["ButtonUp"] = { "MenuRoundButtons", {
    { 0.8058824, 0.0147059, 0.9941176, 0.4852941, 0.0 } } },
  ["ButtonUpNo"] = { "MenuRoundButtons", {
    { 0.2058824, 0.5147059, 0.3941176, 0.9852941, 0.0 } } },
  ["ButtonUpOver"] = { "MenuRoundButtons", {
    { 0.0058824, 0.5147059, 0.1941176, 0.9852941, 0.0 } } },
  ["CursorCrosshair"] = { "Cursors", {
    { 0.0147059, 0.0294118, 0.4852941, 0.9705882, 0.0 } } },
  ["CursorMenu"] = { "Cursors", {
    { 0.5147059, 0.0294118, 0.9852941, 0.9705882, 0.0 } } },
  ["GloambyArm0"] = { "GloambyOverlay", {
    { 0.7537879, 0.0079365, 0.9962121, 0.4920635, 0.0 } } },
  ["GloambyArm1"] = { "GloambyOverlay", {
    { 0.0037879, 0.5079365, 0.2462121, 0.9920635, 0.0 } } },
  ["GloambyArm2"] = { "GloambyOverlay", {
    { 0.2537879, 0.5079365, 0.4962121, 0.9920635, 0.0 } } },
  ["GloambyArm3"] = { "GloambyOverlay", {
    { 0.5037879, 0.5079365, 0.7462121, 0.9920635, 0.0 } } },
  ["GloambyArm4"] = { "GloambyOverlay", {
    { 0.7537879, 0.5079365, 0.9962121, 0.9920635, 0.0 } } },
  ["GloambyBody"] = { "GloambySkin", {
    { 0.0050505, 0.015873, 0.3282828, 0.984127, 0.0 } } },
  ["GloambyHappyFace"] = { "GloambyFace", {
    { 0.0086957, 0.0434783, 0.1913043, 0.9565217, 2.8 },
    { 0.2086957, 0.0434783, 0.3913043, 0.9565217, 0.05 },
    { 0.4086957, 0.0434783, 0.5913043, 0.9565217, 0.09 },
    { 0.2086957, 0.0434783, 0.3913043, 0.9565217, 0.05 },
    { 0.0086957, 0.0434783, 0.1913043, 0.9565217, 1.6 },
    { 0.2086957, 0.0434783, 0.3913043, 0.9565217, 0.05 },
    { 0.4086957, 0.0434783, 0.5913043, 0.9565217, 0.08 },
    { 0.2086957, 0.0434783, 0.3913043, 0.9565217, 0.05 } } },
  ["GloambyHurtFace"] = { "GloambyFace", {
    { 0.6086957, 0.0434783, 0.7913043, 0.9565217, 0.12 },
    { 0.8086957, 0.0434783, 0.9913043, 0.9565217, 0.12 } } },
  ["GloambyMark0"] = { "GloambyMark", {
    { 0.3383838, 0.0079365, 0.6616162, 0.4920635, 0.0 } } },
  ["GloambyMark1"] = { "GloambyMark", {
    { 0.6717172, 0.0079365, 0.9949495, 0.4920635, 0.0 } } },
  ["GloambyMark2"] = { "GloambyMark", {
    { 0.0050505, 0.5079365, 0.3282828, 0.9920635, 0.0 } } },
  ["GloambyMark3"] = { "GloambyMark", {
    { 0.3383838, 0.5079365, 0.6616162, 0.9920635, 0.0 } } },
  ["GloambyMark4"] = { "GloambyMark", {
    { 0.6717172, 0.5079365, 0.9949495, 0.9920635, 0.0 } } },
  ["GloambyMarkNone"] = { "GloambyMark", {
    { 0.0050505, 0.0079365, 0.3282828, 0.4920635, 0.0 } } },
  ["GuideSays0"] = { "GuideWords1", {
    { 0.0, 0.0, 0.5, 0.1953125, 0.0 },
    { 0.5, 0.0, 1.0, 0.1953125, 0.0 } } },
  ["GuideSays1"] = { "GuideWords1", {
    { 0.0, 0.1953125, 0.5, 0.390625, 0.0 },
    { 0.0, 0.1953125, 0.5, 0.390625, 0.0 } } },
  ["GuideSays2"] = { "GuideWords1", {
    { 0.5, 0.1953125, 1.0, 0.390625, 0.0 },
    { 0.0, 0.390625, 0.5, 0.5859375, 0.0 },
    { 0.5, 0.390625, 1.0, 0.5859375, 0.0 },
    { 0.0, 0.5859375, 0.5, 0.78125, 0.0 },
    { 0.5, 0.1953125, 1.0, 0.390625, 0.0 } } },
  ["GuideSays3"] = { "GuideWords2", {
    { 0.0, 0.0, 0.5, 0.1953125, 0.0 },
    { 0.5, 0.0, 1.0, 0.1953125, 0.0 } } },
  ["GuideSays4"] = { "GuideWords2", {
    { 0.0, 0.0, 0.5, 0.1953125, 0.0 },
    { 0.0, 0.1953125, 0.5, 0.390625, 0.0 } } },
  ["GuideSays5"] = { "GuideWords2", {
    { 0.0, 0.0, 0.5, 0.1953125, 0.0 },
    { 0.5, 0.1953125, 1.0, 0.390625, 0.0 } } },
  ["GuideSays6"] = { "GuideWords2", {
    { 0.0, 0.0, 0.5, 0.1953125, 0.0 },
    { 0.0, 0.390625, 0.5, 0.5859375, 0.0 },
    { 0.5, 0.390625, 1.0, 0.5859375, 0.0 },
    { 0.0, 0.5859375, 0.5, 0.78125, 0.0 },
    { 0.5, 0.5859375, 1.0, 0.78125, 0.0 } } },
  ["InvincibleGloamby"] = { "GloambySkin", {
    { 0.3383838, 0.015873, 0.6616162, 0.984127, 0.18 },
    { 0.6717172, 0.015873, 0.9949495, 0.984127, 0.18 } } },
  ["PlayerHurt"] = { "GloambyOverlay", {
    { 0.2537879, 0.0079365, 0.4962121, 0.4920635, 0.1 },
    { 0.5037879, 0.0079365, 0.7462121, 0.4920635, 0.1 } } },
  ["PlayerIdle"] = { "GloambyOverlay", {
    { 0.0037879, 0.0079365, 0.2462121, 0.4920635, 0.0 } } },
  ["Tile0"] = { "RockTiles", {
    { 0.0048309, 0.0096618, 0.1618357, 0.3236715, 0.0 } } },
  ["Tile1"] = { "RockTiles", {
    { 0.1714976, 0.0096618, 0.3285024, 0.3236715, 0.0 } } },
  ["Tile10"] = { "RockTiles", {
    { 0.6714976, 0.3429952, 0.8285024, 0.6570048, 0.0 } } },
  ["Tile11"] = { "RockTiles", {
    { 0.8381643, 0.3429952, 0.9951691, 0.6570048, 0.0 } } },
  ["Tile12"] = { "RockTiles", {
    { 0.0048309, 0.6763285, 0.1618357, 0.9903382, 0.0 } } },
  ["Tile13"] = { "RockTiles", {
    { 0.1714976, 0.6763285, 0.3285024, 0.9903382, 0.0 } } },
  ["Tile14"] = { "RockTiles", {
    { 0.3381643, 0.6763285, 0.4951691, 0.9903382, 0.0 } } },
  ["Tile15"] = { "RockTiles", {
    { 0.5048309, 0.6763285, 0.6618357, 0.9903382, 0.0 } } },
  ["Tile16"] = { "RockTiles", {
    { 0.6714976, 0.6763285, 0.8285024, 0.9903382, 0.0 } } },
  ["Tile2"] = { "RockTiles", {
    { 0.3381643, 0.0096618, 0.4951691, 0.3236715, 0.0 } } },
  ["Tile3"] = { "RockTiles", {
    { 0.5048309, 0.0096618, 0.6618357, 0.3236715, 0.0 } } },
  ["Tile4"] = { "RockTiles", {
    { 0.6714976, 0.0096618, 0.8285024, 0.3236715, 0.0 } } },
  ["Tile5"] = { "RockTiles", {
    { 0.8381643, 0.0096618, 0.9951691, 0.3236715, 0.0 } } },
  ["Tile6"] = { "RockTiles", {
    { 0.0048309, 0.3429952, 0.1618357, 0.6570048, 0.0 } } },
  ["Tile7"] = { "RockTiles", {
    { 0.1714976, 0.3429952, 0.3285024, 0.6570048, 0.0 } } },
  ["Tile8"] = { "RockTiles", {
    { 0.3381643, 0.3429952, 0.4951691, 0.6570048, 0.0 } } },
  ["Tile9"] = { "RockTiles", {
    { 0.5048309, 0.3429952, 0.6618357, 0.6570048, 0.0 } } },
}

function LoadAnimations(kind)
  local names = GloambyKinds[kind]
  if names == nil then
    error("no animations for entity kind " .. tostring(kind))
  end
  for i, name in ipairs(names) do
    EntTable.LoadAnimation(this, name)
  end
end

local function findAnimation(name)
  local anim = GloambyAnimations[name]
  if anim == nil then
    error("unknown animation " .. tostring(name))
  end
  return anim
end

function GetAnimTxtreName(name)
  return findAnimation(name)[1]
end

function LoadFrames(name)
  local anim = findAnimation(name)
  for i, f in ipairs(anim[2]) do
    EntTable.LoadFrame(this, f[1], f[2], f[3], f[4], f[5])
  end
end

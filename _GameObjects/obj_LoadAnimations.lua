-- Written by tools/build-art from the manifests under art/; edit those, not this.
-- Running this file only defines values and functions.

-- Animation names of each entity kind, in index order.
GloambyKinds = {
  [10] = { "PlayerIdle", "GloambyArm0", "GloambyArm1", "GloambyArm2", "GloambyArm3", "GloambyArm4", "PlayerHurt" },
  [11] = { "GloambyBody", "InvincibleGloamby" },
  [12] = { "GloambyHappyFace", "GloambyHurtFace" },
  [18] = { "GloambyMarkNone", "GloambyMark0", "GloambyMark1", "GloambyMark2", "GloambyMark3", "GloambyMark4" },
}

-- name = { texture, { { u0, v0, u1, v1, seconds }, ... } }; 0 seconds holds a frame.
GloambyAnimations = {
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
  ["InvincibleGloamby"] = { "GloambySkin", {
    { 0.3383838, 0.015873, 0.6616162, 0.984127, 0.18 },
    { 0.6717172, 0.015873, 0.9949495, 0.984127, 0.18 } } },
  ["PlayerHurt"] = { "GloambyOverlay", {
    { 0.2537879, 0.0079365, 0.4962121, 0.4920635, 0.1 },
    { 0.5037879, 0.0079365, 0.7462121, 0.4920635, 0.1 } } },
  ["PlayerIdle"] = { "GloambyOverlay", {
    { 0.0037879, 0.0079365, 0.2462121, 0.4920635, 0.0 } } },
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

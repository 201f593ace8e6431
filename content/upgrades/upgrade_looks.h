#pragma once
// Generated looks of the upgrades: the crane pictures of the upgrade button and the pad's model.
#include <cstdint>
#include <vector>

#include "content/upgrades/upgrade_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace content {

// A side view of a crane on a rounded gradient square.
engine::Sprite CraneIconSprite(const CraneIcon& icon);
// The same picture as `size` x `size` RGBA pixels, the bottom row first (the game's desktop icon).
std::vector<uint8_t> CraneIconPixels(const CraneIcon& icon, int size);

// The pad's ground marking under `parent`, centred on it: a dark slab, a bright border, corner posts
// and two chevrons that point up the screen. No colliders: it never stands in the crane's way.
void BuildPadModel(engine::GameObject* parent, const UpgradePad& pad);

}  // namespace content

#pragma once
// Generated pictures of the HUD: a tick for finished days and the tutorial's pointing hand.
#include "engine/ui/image.h"

namespace content {

engine::Sprite TickSprite();
// A hand pointing up with an outline; its fingertip is at (kHandTipX, kHandTipY) of the picture.
engine::Sprite HandSprite(engine::Color hand, engine::Color outline);
inline constexpr float kHandTipX = 0.42f, kHandTipY = 0.94f;
// An arrowhead with an outline pointing `angle` radians counter-clockwise from the right.
engine::Sprite ArrowSprite(float angle, engine::Color fill, engine::Color outline);

}  // namespace content

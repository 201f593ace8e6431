#pragma once
// Ready tweens of UI properties, on the tweening facility.
//
// Opacity, colour and fill tweens target the component they change, so tween::StopAll(&image) or
// StopAll(&group) stops them. Rectangle tweens target the UIRect and are also bound to its object's
// transform: a UI object's rectangle and transform are one placement, so StopAll on either stops
// position and size tweens together with the transform's own scale tweens.
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class UIRect;

namespace tween {

// Alpha of a canvas group, or of a graphic's colour (images, texts).
Tween FadeTo(CanvasGroup& group, float alpha, float duration);
Tween FadeTo(Graphic& graphic, float alpha, float duration);
Tween ColorTo(Graphic& graphic, Color color, float duration);
// Horizontal fill amount of an image, 0..1.
Tween FillTo(Image& image, float amount, float duration);

// Anchored position, whole or one axis, and sizeDelta of a rectangle.
Tween AnchorMoveTo(UIRect& rect, Vec2 position, float duration);
Tween AnchorMoveXTo(UIRect& rect, float x, float duration);
Tween AnchorMoveYTo(UIRect& rect, float y, float duration);
Tween SizeTo(UIRect& rect, Vec2 size, float duration);

}  // namespace tween
}  // namespace engine

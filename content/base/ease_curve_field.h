#pragma once
// Reading an easing curve from content: [time, value] keys with rising times in 0..1.
#include "content/base/json_util.h"
#include "engine/tween/ease.h"

namespace content {

engine::EaseCurve ReadEaseCurve(const Field& f);

}  // namespace content

/*
 * Holds one settings object, built on first use and reset in place.
 */
#include "engine/render/render_settings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings s;
    return s;
}

void RenderSettings::Reset() {
    Current() = RenderSettings{};
}

}  // namespace engine

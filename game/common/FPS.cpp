/*
 * Moves a running average a tenth of the way to the newest frame time, then prints it.
 */
#include "game/common/FPS.h"

#include <cstdio>

#include "engine/core/time.h"

namespace game {

void FPS::OnFrame() {
    deltaTime += (engine::Time::DisplayDeltaTime() - deltaTime) * 0.1f;
    // The average starts at zero, which the division below could not take.
    if (!line || deltaTime <= 0.f) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", double(deltaTime * 1000.f),
                  double(1.f / deltaTime));
    line->SetText(text);
}

}  // namespace game

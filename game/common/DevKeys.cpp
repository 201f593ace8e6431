/*
 * One process-wide flag, off until SetEnabled raises it, is tested before either key query reaches
 * the input system.
 */
#include "game/common/DevKeys.h"

namespace game::DevKeys {

namespace {
bool g_enabled = false;
}

void SetEnabled(bool on) {
    g_enabled = on;
}
bool Enabled() {
    return g_enabled;
}
bool Down(engine::Key key) {
    return g_enabled && engine::Input::GetKeyDown(key);
}
bool Held(engine::Key key) {
    return g_enabled && engine::Input::GetKey(key);
}

}  // namespace game::DevKeys

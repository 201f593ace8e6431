/*
 * Decides what type of value a save key must carry by matching the key's text against the fixed
 * names first and the decimal form of a junk identifier last.
 */
#include "game/common/SaveKeys.h"

#include <algorithm>
#include <cctype>

namespace game::SaveKeys {

namespace {
// Accepts one optional minus sign followed by at least one digit: "-12" passes, while "-" and the
// empty key fail the size test. The unsigned char parameter matters, as isdigit is undefined for
// negative char values.
bool IsIdentifier(const std::string& key) {
    size_t digits = !key.empty() && key[0] == '-' ? 1 : 0;
    return key.size() > digits && std::all_of(key.begin() + long(digits), key.end(),
                                              [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

engine::PrefKind KindOf(const std::string& key) {
    static const char* const ints[] = {Money,
                                       FinalProductCounter,
                                       CurrentLocationIndex,
                                       CurrentDay,
                                       CurrentLevel,
                                       MagnetUpgradeIndex,
                                       RecordedLevel,
                                       SpentTime,
                                       WindowWidth,
                                       WindowHeight,
                                       WindowX,
                                       WindowY,
                                       WindowFullscreen,
                                       SoundOn,
                                       SoundVolume,
                                       GraphicsProfile,
                                       FirstRunHints};
    // The key is a std::string, so == compares the characters with each name, not the pointers.
    for (const char* k : ints)
        if (key == k) return engine::PrefKind::Int;
    if (key == SavedTime || key == EventSeed) return engine::PrefKind::String;
    // A junk piece's delivered mark.
    return IsIdentifier(key) ? engine::PrefKind::Int : engine::PrefKind::Unknown;
}

}  // namespace game::SaveKeys

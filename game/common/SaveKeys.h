#pragma once
#include <string>

#include "engine/platform/pref_store.h"

// Every key the game keeps in the save store. Junk pieces add one key each: their identifier in
// decimal, 1 once the piece went into the press.
namespace game::SaveKeys {

inline constexpr const char* Money = "money";
inline constexpr const char* FinalProductCounter = "FinalProductCounter";
inline constexpr const char* CurrentLocationIndex = "_currentLocationIndex";
inline constexpr const char* CurrentDay = "_currentDay";
inline constexpr const char* CurrentLevel = "currentLevel";
inline constexpr const char* MagnetUpgradeIndex = "magnetUpgradeIndex";
inline constexpr const char* RecordedLevel = "_recordedLevel";
inline constexpr const char* SavedTime = "savedTime";
inline constexpr const char* SpentTime = "spentTime";
// 1 once this install's "install" event was written for the attribution service.
inline constexpr const char* InstallRecorded = "installRecorded";
// The first-run hints already done, one bit each in the order of game::Hint.
inline constexpr const char* FirstRunHints = "firstRunHints";
// A random text, one per save, from which every analytics event takes its id: an event written
// again after a kill gets the id it had.
inline constexpr const char* EventSeed = "eventSeed";
// The desktop window as the player left it: size and top-left corner in window coordinates (while
// windowed), and 1 when it was fullscreen.
inline constexpr const char* WindowWidth = "windowWidth";
inline constexpr const char* WindowHeight = "windowHeight";
inline constexpr const char* WindowX = "windowX";
inline constexpr const char* WindowY = "windowY";
inline constexpr const char* WindowFullscreen = "windowFullscreen";
// The settings panel: sound 1 on / 0 off, its volume in percent (0..100), and the graphics profile,
// -1 chosen by the frame rate or the index of a fixed one.
inline constexpr const char* SoundOn = "soundOn";
inline constexpr const char* SoundVolume = "soundVolume";
inline constexpr const char* GraphicsProfile = "graphicsProfile";

// The kind each key the game reads must hold; other keys are not the game's.
engine::PrefKind KindOf(const std::string& key);

}  // namespace game::SaveKeys

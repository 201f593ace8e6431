#pragma once
// The game's physics layers. Their numbers are fixed: components set them directly, and content names
// them for the collision matrix (production.json "meets") and its scenes.
namespace game {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int Product = 6;
inline constexpr int ProductCollector = 7;
inline constexpr int CollectedJunk = 8;  // junk on the magnet or delivered: no magnet trigger sees it
inline constexpr int Magnet = 9;
inline constexpr int MagnetTouch = 10;
inline constexpr int Station = 11;
inline constexpr int ScrapLine = 12;
inline constexpr int NoCollision = 13;
inline constexpr int PassiveJunk = 14;
inline constexpr int ActiveJunk = 15;
inline constexpr int GroundTile = 16;  // the yard's tiles, found by their neighbours' queries; meet nothing
}  // namespace layers

struct NamedLayer {
    const char* name;
    int layer;
};
// Every layer the game names besides "Default", which the engine names itself.
inline constexpr NamedLayer kNamedLayers[] = {
    {"Product", layers::Product},
    {"ProductCollector", layers::ProductCollector},
    {"CollectedJunk", layers::CollectedJunk},
    {"Magnet", layers::Magnet},
    {"MagnetTouch", layers::MagnetTouch},
    {"Station", layers::Station},
    {"ScrapLine", layers::ScrapLine},
    {"NoCollision", layers::NoCollision},
    {"PassiveJunk", layers::PassiveJunk},
    {"ActiveJunk", layers::ActiveJunk},
    {"GroundTile", layers::GroundTile},
};

}  // namespace game

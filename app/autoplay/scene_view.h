#pragma once
// What the pilot may look at, read fresh every frame: the crane and its load, the day's junk, the
// station and the pad, which screen is up and where its buttons are. Reading changes nothing.
#include <optional>
#include <vector>

#include "engine/core/vector.h"

namespace engine {
class Camera;
}

namespace autoplay {

struct Piece {
    engine::Vec3 position{0.f};
    float weight = 0.f;
    float radius = 0.f;   // of the footprint, on the ground
    bool active = false;  // collectable at the level held
    int identifier = 0;
};

struct CraneView {
    engine::Vec3 position{0.f};
    engine::Vec3 forward{0.f, 0.f, 1.f};
    engine::Vec3 magnet{0.f};
    float radius = 1.f;  // of the body's footprint
    float speed = 0.f;
    float load = 0.f;      // hanging on the magnet
    float reserved = 0.f;  // promised to pieces on their way up, load included
    float limit = 0.f;
    bool inStation = false;
};

struct SceneView {
    bool inputEnabled = false;
    bool covered = false;  // a fade or the loading panel hides the yard
    bool startPanel = false;
    bool gameplayPanel = false;
    bool upgradePanel = false;
    std::optional<CraneView> crane;
    std::vector<Piece> pieces;              // the day's junk still in the yard
    std::optional<engine::Vec3> dropPoint;  // where the magnet unloads
    std::optional<engine::Vec3> pad;
    // The ground the day's junk, the station and the pad span, with the spawn point: somewhere the
    // yard surely reaches.
    engine::Vec2 yardMin{0.f}, yardMax{0.f};
    float padHalfSize = 0.f;
    int nextPrice = -1;                         // of the next level; -1 at the last
    std::optional<engine::Vec2> nextDayButton;  // screen pixels, once it has slid in
    std::optional<engine::Vec2> upgradeButton;  // screen pixels, while a purchase is offered
    bool dayComplete = false;
    int money = 0;
    int level = 0;
    int location = 0;  // from 0
    int day = 0;       // within the location, from 0
    int overallDay = 1;
    const engine::Camera* inputCamera = nullptr;
    float cameraYaw = 0.f;  // degrees the crane turns the drag by
};

SceneView LookAtScene();
// The object that would take a touch at this screen point is the game's, not the yard's: a button
// or another receiver of the interface.
bool OverInterface(engine::Vec2 screen);

}  // namespace autoplay

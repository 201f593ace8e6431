#pragma once
// A group of diggable tiles that remembers, across restarts, which of its tiles are gone: one entry
// per tile in order, "1" present or "0" gone, each followed by "_", under the group's key.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/vehicles/DiggingTile.h"

namespace game {

class DiggingTileGroup : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnDisable() override;

    std::string GroupID;
    std::vector<engine::Handle<DiggingTile>> tiles;
    std::vector<std::string> keys;

private:
    void LoadTileState();
    void SaveTileState();
};

}  // namespace game

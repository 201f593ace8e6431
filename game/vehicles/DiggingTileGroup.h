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
    void OnFrame() override;
    void OnDisable() override;
    // Takes note of which tiles are present (their tiles call it when they go).
    void NoteTiles();

    std::string GroupID;
    std::vector<engine::Handle<DiggingTile>> tiles;
    std::vector<std::string> keys;

private:
    void LoadTileState();
    void SaveTileState();

    // The tiles' active flags as last seen: when the group goes with its scene, its handles to the
    // tiles going with it already read as absent.
    std::vector<bool> _present;
};

}  // namespace game

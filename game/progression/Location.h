#pragma once
// One location of the game: the scene to load and the icon shown for it as the next stage.
#include <string>

#include "engine/ui/image.h"

namespace game {

class Location {
public:
    Location() = default;
    Location(std::string name, engine::Sprite locationIcon)
        : _name(std::move(name)), _locationIcon(std::move(locationIcon)) {}

    const std::string& Name() const { return _name; }
    const engine::Sprite& LocationIcon() const { return _locationIcon; }

private:
    std::string _name;
    engine::Sprite _locationIcon;
};

}  // namespace game

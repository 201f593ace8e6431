#pragma once
// One shredder batch: a junk type, its total kilograms and the palette cells of its scrap.
#include <vector>

#include "engine/core/vector.h"

namespace game {

class ScrapContainerParameters {
public:
    ScrapContainerParameters(int id, float weight, std::vector<engine::Vec2> scrapColorCoords)
        : _id(id), _weight(weight), _scrapColorCoords(std::move(scrapColorCoords)) {}

    int ID() const { return _id; }
    float Weight() const { return _weight; }
    const std::vector<engine::Vec2>& ScrapColorCoords() const { return _scrapColorCoords; }
    void AddScrap(float weight) { _weight += weight; }

private:
    int _id = 0;
    float _weight = 0.f;
    std::vector<engine::Vec2> _scrapColorCoords;
};

}  // namespace game

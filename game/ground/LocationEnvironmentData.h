/*
 * Plain data that ground tiles read to dress themselves. A tile picks one material and at most one
 * decoration list by how far off its opening day is; open ground takes a material and no list. The
 * getters return references into this object, so whoever keeps one must keep the object alive too,
 * as GroundTile does with its shared pointer.
 */
#pragma once
// A location's dress: decoration sets and ground materials for its tiles, and its weather effect.
#include <memory>
#include <vector>

#include "engine/core/template.h"
#include "engine/render/material.h"

namespace game {

struct LocationEnvironmentData {
    // An empty list is allowed: the tile then gets the material but no decoration.
    const std::vector<engine::Template>& EnvironmentDecors() const { return _environmentDecors; }
    const std::vector<engine::Template>& UnderConstructionDecors() const { return _underConstructionDecors; }
    const std::shared_ptr<engine::Material>& GroundMaterial() const { return _groundMaterial; }
    const std::shared_ptr<engine::Material>& GroundMaterialUnderConstruction() const {
        return _groundMaterialUnderConstruction;
    }
    const std::shared_ptr<engine::Material>& GroundMaterialEnvironment() const {
        return _groundMaterialEnvironment;
    }
    // Invalid when the weather is clear.
    const engine::Template& WeatherParticle() const { return _weatherParticle; }

    std::vector<engine::Template> _environmentDecors;
    std::vector<engine::Template> _underConstructionDecors;
    std::shared_ptr<engine::Material> _groundMaterial;
    std::shared_ptr<engine::Material> _groundMaterialUnderConstruction;
    std::shared_ptr<engine::Material> _groundMaterialEnvironment;
    engine::Template _weatherParticle;
};

}  // namespace game

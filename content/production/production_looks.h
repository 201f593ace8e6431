#pragma once
// The shared materials and meshes of the production line, made once when the content loads.
#include <map>
#include <memory>
#include <string>

#include "content/production/production_data.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/image.h"

namespace content {

struct ProductionLooks {
    std::shared_ptr<engine::Material> junkActive, junkPassive;
    std::shared_ptr<engine::Material> barGreen, barOrange, barRed;
    std::shared_ptr<engine::Material> station, stationDark, blade, aura, coin, scrap, product;
    std::map<int, std::shared_ptr<engine::Mesh>> junkMeshes;  // by junk type
    std::map<int, engine::Sprite> junkIcons;
    std::map<int, std::shared_ptr<engine::Mesh>> productMeshes;  // by product value
    std::shared_ptr<engine::Mesh> coinMesh;
};

// Made from Production() on first use.
ProductionLooks& Looks();
void ResetLooks();

// The model of a junk type, standing on y = 0, about `size` across.
std::shared_ptr<engine::Mesh> JunkMesh(const JunkType& type);

}  // namespace content

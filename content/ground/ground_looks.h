#pragma once
// The yard's pieces as templates: big and small borders, corner columns and fence variants, all
// authored for the back side of an unturned tile (the column for its forward-right corner) with
// the pivot at the tile's centre and the animated part as first child; the decorations of the
// days ahead; the props that stand along curves.
#include <memory>
#include <string>
#include <vector>

#include "content/ground/ground_data.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace content {

struct GroundTemplateNames {
    std::string bigBorder, smallBorder, column;
    std::vector<std::string> fences;
    std::vector<std::string> scenery, construction;
};

// The materials of one location's pieces, made once so that equal pieces draw together.
struct GroundMaterials {
    std::shared_ptr<engine::Material> border, borderTop, column, fencePost, fenceRail, fencePanel, stripeA,
        stripeB, marker, foliage, wood, stone, signal, accent, dark, light;
};

GroundMaterials MakeGroundMaterials(const std::string& scene, const GroundLooks& looks);

// Registers the templates of one location under names starting with its scene name.
GroundTemplateNames RegisterGroundTemplates(const std::string& scene, const GroundData& data,
                                            const GroundMaterials& m);

// A prop (decoration or row item) of `kind` as a new object under `parent`, standing at its origin.
engine::GameObject* BuildProp(const std::string& kind, engine::Transform* parent, const GroundMaterials& m);

}  // namespace content

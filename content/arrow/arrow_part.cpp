#include "content/arrow/arrow_part.h"

#include "content/base/looks.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_builder.h"
#include "engine/render/outline.h"
#include "game/common/Resource.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Player.h"

namespace content {

using engine::Vec3;

namespace {
// A three-sided cylinder is a triangular prism, corner at +z: 0.866 wide, from z -0.25 to 0.5.
constexpr float kTriangleWidth = 0.8660254f;
constexpr float kTriangleLength = 0.75f;

void BuildArrow(MainSceneBuild& build) {
    const ArrowData& d = Arrow();
    engine::GameObject* root = engine::CreateObject("ArrowIndicator");
    auto* arrow = root->AddComponent<game::ArrowIndicator>();
    // The node stands off the crane's centre, so growing pushes the head out, not the tail in.
    engine::GameObject* node =
        MeshObject("Arrow", &root->transform(), BuildArrowMesh(d), ColorMaterial(d.indicatorColor, "Arrow"),
                   {0.f, d.height, d.offset}, Vec3{0.f});
    auto* renderer = node->GetComponent<engine::MeshRenderer>();
    renderer->castShadows = false;
    renderer->SetEnabled(false);  // hidden until a target is shown
    auto* outline = node->AddComponent<engine::Outline>();
    outline->SetOutlineWidth(d.outlineWidth);
    outline->SetOutlineColor(d.indicatorColor);
    arrow->_arrowTransform = &node->transform();
    arrow->_meshRenderer = renderer;
    arrow->_arrowOutline = outline;
    arrow->_distanceRange = d.distanceRange;
    arrow->_scaleRange = d.scaleRange;

    game::Player* player = build.resource->GetComponent<game::Resource>()->Player();
    player->arrowIndicator = arrow;
    player->indicatorColor = d.indicatorColor;
}
}  // namespace

std::shared_ptr<engine::Mesh> BuildArrowMesh(const ArrowData& d) {
    float shaftLength = d.shaft.y, headLength = d.head.y;
    // The shaft runs a little into the head so the two close up without a seam.
    float overlap = headLength * 0.1f;
    return engine::ModelBuilder()
        .Add(*engine::Mesh::Box(), {0.f, 0.f, (shaftLength + overlap) * 0.5f}, engine::kIdentity,
             {d.shaft.x, d.thickness, shaftLength + overlap}, d.bodyTint)
        .Add(*engine::Mesh::MakeCylinder(3), {0.f, 0.f, shaftLength + headLength / 3.f}, engine::kIdentity,
             {d.head.x / kTriangleWidth, d.thickness, headLength / kTriangleLength}, d.bodyTint)
        .Build("Arrow");
}

ContentPart ArrowPart() {
    ContentPart part;
    part.name = "arrow";
    part.load = [](const BootSettings& settings) { SetArrow(LoadArrowData(settings.contentDir)); };
    part.buildMain = BuildArrow;
    return part;
}

}  // namespace content

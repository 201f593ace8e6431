/*
 * Puts the production data to work in the engine: collision layers, object templates, the prefab
 * and material lists on the game's Resource, and the junk lying in a location. Loading stores the
 * data, then sets the layers and registers a builder under a name for scrap, products, coins and
 * labels. The main scene step looks those names up again and hands the templates to Resource, so
 * registration has to come first. The location step places the shredder station and then one group
 * of junk pieces under each day object it finds.
 */
#include <string>

#include "content/base/looks.h"
#include "content/production/production_looks.h"
#include "content/production/production_part.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/collection/CollactableCube.h"
#include "game/common/PhysicsLayers.h"
#include "game/common/Resource.h"
#include "game/common/ScreenPointFollower.h"
#include "game/production/Coin.h"
#include "game/production/FinalProduct.h"
#include "game/production/FinalProductAura.h"
#include "game/production/PositionConstraint.h"
#include "game/production/Scrap.h"
#include "game/production/ScrapContainer.h"
#include "game/production/ScrapGroup.h"
#include "game/production/WeightUI.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
namespace names = production_templates;

namespace {

int Layer(const std::string& name) {
    return engine::Layers::NameToLayer(name);
}

// Registration and lookup both get their names here, so the shape "sphere" is stored and found
// again as "Scrap_sphere".
std::string ScrapTemplate(const std::string& shape) {
    return "Scrap_" + shape;
}

std::string ProductTemplate(int value) {
    return "FinalProduct_" + std::to_string(value);
}

// A name that matches neither test becomes a box. The loader admits just box, cylinder and sphere,
// so in loaded data the fallback serves "box".
std::shared_ptr<engine::Mesh> ScrapMesh(const std::string& shape) {
    if (shape == "cylinder") return engine::Mesh::Cylinder();
    if (shape == "sphere") return engine::Mesh::Sphere();
    return engine::Mesh::Box();
}

void RegisterTemplates() {
    const ProductionData& data = Production();
    for (const std::string& shape : data.scrapPieces) {
        std::string name = ScrapTemplate(shape);
        // Name and shape are captured by value because the builder outlives this loop. Size and
        // material are looked up when it runs, so they come from the data held at that moment.
        engine::Template::Register(name, [name, shape] {
            const ProductionData& d = Production();
            GameObject* obj = engine::CreateObject(name);
            obj->transform().SetLocalScale(Vec3{d.scrapSize});
            auto* r = obj->AddComponent<engine::MeshRenderer>(ScrapMesh(shape), Looks().scrap);
            r->castShadows = false;
            obj->AddComponent<game::Scrap>();
            return obj;
        });
    }

    engine::Template::Register(names::ScrapGroup, [] {
        GameObject* obj = engine::CreateObject(names::ScrapGroup);
        obj->SetLayer(game::layers::NoCollision);
        obj->AddComponent<engine::BoxCollider>(Vec3{0.9f, 0.3f, 0.9f}, Vec3{0.f}, true);
        obj->AddComponent<game::ScrapGroup>();
        return obj;
    });

    engine::Template::Register(names::ScrapContainer, [] {
        GameObject* obj = engine::CreateObject(names::ScrapContainer);
        obj->AddComponent<game::ScrapContainer>()->scrapGroupPrefab =
            engine::Template::Named(names::ScrapGroup);
        return obj;
    });

    engine::Template::Register(names::FinalProductAura, [] {
        GameObject* obj = engine::CreateObject(names::FinalProductAura);
        auto* r = obj->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(), Looks().aura);
        r->castShadows = false;
        obj->transform().SetLocalScale({1.6f, 0.03f, 1.6f});
        auto* aura = obj->AddComponent<game::FinalProductAura>();
        aura->constraint = obj->AddComponent<game::PositionConstraint>();
        return obj;
    });

    for (const ProductKind& kind : data.products) {
        std::string name = ProductTemplate(kind.value);
        // The whole kind is captured by copy, so size and value stay those of registration, unlike
        // the scrap builder above, which reads its size when it runs. The mesh is found by value,
        // and at() throws if the looks hold none for it.
        engine::Template::Register(name, [name, kind] {
            GameObject* obj = engine::CreateObject(name);
            obj->SetLayer(game::layers::Product);
            obj->transform().SetLocalScale(Vec3{kind.size});
            obj->AddComponent<engine::MeshRenderer>(Looks().productMeshes.at(kind.value), Looks().product);
            obj->AddComponent<engine::BoxCollider>(Vec3{1.f});
            auto* product = obj->AddComponent<game::FinalProduct>();
            product->value = kind.value;
            product->auraPrefab = engine::Template::Named(names::FinalProductAura);
            return obj;
        });
    }

    engine::Template::Register(names::Coin, [] {
        GameObject* obj = engine::CreateObject(names::Coin);
        obj->AddComponent<engine::MeshRenderer>(Looks().coinMesh, Looks().coin);
        obj->AddComponent<game::Coin>();
        return obj;
    });

    engine::Template::Register(names::WeightUI, [] {
        const ProductionData& d = Production();
        GameObject* obj = UIObject(names::WeightUI, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.f, 0.f}, {220.f, 70.f});
        auto* text = AddText(obj, "+0", d.weightLabelSize, d.weightLabelColor, true);
        text->SetRaycastTarget(false);
        auto* label = obj->AddComponent<game::WeightUI>();
        label->rectTransform = obj->GetComponent<engine::UIRect>();
        label->text = text;
        return obj;
    });
}

void BuildProductionMain(MainSceneBuild& build) {
    const ProductionData& data = Production();
    auto* resource = build.resource ? build.resource->GetComponent<game::Resource>() : nullptr;
    // Without a Resource component there is nowhere to put the prefabs and materials, so the step
    // ends here and makes no coin target either.
    if (!resource) return;
    ProductionLooks& looks = Looks();
    resource->trashActiveMaterial = looks.junkActive;
    resource->trashPassiveMaterial = looks.junkPassive;
    resource->greenMaterial = looks.barGreen;
    resource->orangeMaterial = looks.barOrange;
    resource->redMaterial = looks.barRed;
    resource->coinPrefab = engine::Template::Named(names::Coin);
    resource->weightUIPrefab = engine::Template::Named(names::WeightUI);
    // Emptied first, so that a second build on the same Resource replaces the list instead of
    // doubling it. The product lists below are treated alike.
    resource->scrapPrefabs.clear();
    for (const std::string& shape : data.scrapPieces)
        resource->scrapPrefabs.push_back(engine::Template::Named(ScrapTemplate(shape)));
    resource->finalProductPrefabs.clear();
    resource->finalProductValues.clear();
    // Prefabs and values are parallel lists: an index in one belongs to the same index in the
    // other. They keep the data's order, largest first, so values 50, 10, 1 sit beside
    // FinalProduct_50, FinalProduct_10, FinalProduct_1.
    for (const ProductKind& kind : data.products) {
        resource->finalProductPrefabs.push_back(engine::Template::Named(ProductTemplate(kind.value)));
        resource->finalProductValues.push_back(kind.value);
    }
    resource->shredderSpeedCoefficient = data.shredderSpeedCoefficient;

    // Coins are 3D: they fly to a point in front of the camera that draws, where the money counter
    // shows, on whatever screen shape (a portrait screen sees the counter elsewhere).
    if (engine::Camera* camera = build.camera) {
        // As a child of the camera, the target moves and turns with it.
        GameObject* target = engine::CreateObject("CoinCounterTarget", &camera->transform());
        auto* follower = target->AddComponent<game::ScreenPointFollower>();
        follower->camera = camera;
        // The counter is fetched while coinUITransform still has its earlier value; the last line
        // of this block replaces that value with the target. Without a counter the follower simply
        // gets no label.
        if (engine::Transform* counter = resource->CoinUITransform())
            follower->label = counter->gameObject().GetComponent<engine::UIRect>();
        resource->coinUITransform = &target->transform();
    }
}

void BuildLocationJunk(LocationSceneBuild& build) {
    const ProductionData& data = Production();
    auto it = data.junk.find(build.location->key);
    // A location with no junk entry gets no Junk objects at all.
    if (it == data.junk.end()) return;
    // The loader insists on three days, so these indexes exist in the entry. A day missing from
    // the scene is passed over, and the others keep their own index.
    for (size_t d = 0; d < 3; ++d) {
        GameObject* day = build.days[d];
        if (!day) continue;
        GameObject* junk = engine::CreateObject("Junk", &day->transform());
        for (const JunkPiece& piece : it->second[d]) BuildJunkPiece(piece, &junk->transform());
    }
}

}  // namespace

// The order of the three steps matters. Names are set first, because Layer() finds a layer's
// number by its name. The pairs come last, because the loop before them switches off every
// collision of the game's layers. Running this again with new data therefore also drops pairs that
// are no longer listed.
void ApplyProductionLayers() {
    const ProductionData& data = Production();
    for (const game::NamedLayer& l : game::kNamedLayers) engine::Layers::SetName(l.layer, l.name);
    // The game's layers meet only what the data names; other layers keep their settings.
    for (const game::NamedLayer& l : game::kNamedLayers)
        for (int other = 0; other < engine::Layers::kCount; ++other)
            engine::Layers::SetLayerCollision(l.layer, other, false);
    for (auto& [a, b] : data.meets) engine::Layers::SetLayerCollision(Layer(a), Layer(b), true);
}

GameObject* BuildJunkPiece(const JunkPiece& piece, engine::Transform* parent) {
    const ProductionData& data = Production();
    // The loader has checked the types of authored pieces; for an unknown type at() throws before
    // an object is made.
    const JunkType& type = data.junkTypes.at(piece.type);
    ProductionLooks& looks = Looks();
    GameObject* obj = engine::CreateObject(type.name, parent);
    obj->SetLayer(game::CollactableCube::PassiveJunkLayer);
    // The authored position is flat and its second number is z: a piece at x 3, z -2 lands at (3,
    // 0, -2) relative to its parent, which thus sets the height.
    obj->transform().SetLocalPosition({piece.position.x, 0.f, piece.position.y});
    obj->transform().SetLocalEulerAngles({0.f, piece.yaw, 0.f});
    const auto& mesh = looks.junkMeshes.at(piece.type);
    auto* renderer = obj->AddComponent<engine::MeshRenderer>(mesh, looks.junkPassive);
    // Size and centre both come from the mesh bounds, so the box also fits a mesh whose origin is
    // not at its middle.
    obj->AddComponent<engine::BoxCollider>(mesh->bounds().Size(), mesh->bounds().center);
    auto* cube = obj->AddComponent<game::CollactableCube>();
    // The identifier belongs to one authored piece across the locations, while id is the junk type
    // that like pieces share. Swapping them would mix up separate pieces.
    cube->_identifier = piece.identifier;
    cube->id = piece.type;
    cube->_weight = piece.weight;
    cube->scrapColorCoords = type.scrap;
    cube->_meshRenderers = {renderer};
    cube->_icon = looks.junkIcons.at(piece.type);
    return obj;
}

ContentPart ProductionPart() {
    ContentPart part;
    part.name = "production";
    part.load = [](const BootSettings& settings) {
        // Flow data must be in place already, since its locations decide which junk files are
        // read. Layers and templates read Production(), so they follow once the new data is
        // stored. If loading throws, the earlier data, looks, layers and templates are still
        // untouched.
        SetProduction(LoadProductionData(settings.contentDir, Flow().locations));
        ResetLooks();
        ApplyProductionLayers();
        RegisterTemplates();
    };
    part.buildMain = BuildProductionMain;
    part.buildLocation = [](LocationSceneBuild& build) {
        BuildShredderStation(build);
        BuildLocationJunk(build);
    };
    return part;
}

}  // namespace content

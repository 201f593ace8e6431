/*
 * Builds the production line's meshes, materials and icons in code from the loaded content and
 * keeps them as one set. The first Looks() call fills the set from Production(), so that data must
 * be in place before it; later calls return the same set until ResetLooks() empties it. Junk
 * models come from JunkMesh(), which assembles primitives by the type's shape word, while product
 * blocks and the coin are put together in Looks() itself.
 */
#include "content/production/production_looks.h"

#include <optional>

#include "content/base/looks.h"
#include "engine/core/rotation.h"
#include "engine/render/model_builder.h"
#include "engine/render/palette.h"

namespace content {

namespace {

// An empty optional means the set is not built yet; Looks() tests for that.
std::optional<ProductionLooks>& Slot() {
    static std::optional<ProductionLooks> looks;
    return looks;
}

// Alpha stays as it is, so only the brightness changes: factor 0.6 turns a channel of 0.5 into
// 0.3.
engine::Color Shade(engine::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

std::shared_ptr<engine::Mesh> JunkMesh(const JunkType& type) {
    using engine::Euler;
    using engine::Mesh;
    using engine::Vec3;
    const engine::Color c = type.color;
    const engine::Color dark = Shade(c, 0.6f);
    engine::ModelBuilder b;
    if (type.shape == "can") {
        // Each upright part is centred at half its height to rest on y = 0: 0.4 for a height of
        // 0.8.
        b.Add(*Mesh::Cylinder(), {0.f, 0.4f, 0.f}, engine::kIdentity, {0.5f, 0.8f, 0.5f}, c);
        b.Add(*Mesh::Cylinder(), {0.f, 0.82f, 0.f}, engine::kIdentity, {0.46f, 0.04f, 0.46f}, dark);
    } else if (type.shape == "bucket") {
        b.Add(*Mesh::Cylinder(), {0.f, 0.35f, 0.f}, engine::kIdentity, {0.8f, 0.7f, 0.8f}, c);
        b.Add(*Mesh::Box(), {0.f, 0.8f, 0.f}, engine::kIdentity, {0.85f, 0.05f, 0.05f}, dark);
    } else if (type.shape == "tyre") {
        b.Add(*Mesh::Cylinder(), {0.f, 0.18f, 0.f}, engine::kIdentity, {1.f, 0.36f, 1.f}, c);
        // The hub reaches 0.38 against the tyre's 0.36, so it shows above the top face.
        b.Add(*Mesh::Cylinder(), {0.f, 0.19f, 0.f}, engine::kIdentity, {0.5f, 0.38f, 0.5f},
              engine::Color::Hex(0x9aa0a6));
    } else if (type.shape == "crate") {
        b.Add(*Mesh::Box(), {0.f, 0.4f, 0.f}, engine::kIdentity, {1.f, 0.8f, 1.f}, c);
        // The slats span 0.79 to 0.83, sunk slightly into the crate's top at 0.8 so that no gap
        // opens.
        for (float z : {-0.3f, 0.f, 0.3f})
            b.Add(*Mesh::Box(), {0.f, 0.81f, z}, engine::kIdentity, {1.02f, 0.04f, 0.12f}, dark);
    } else if (type.shape == "barrel") {
        b.Add(*Mesh::Cylinder(), {0.f, 0.6f, 0.f}, engine::kIdentity, {0.8f, 1.2f, 0.8f}, c);
        for (float y : {0.35f, 0.85f})
            b.Add(*Mesh::Cylinder(), {0.f, y, 0.f}, engine::kIdentity, {0.84f, 0.06f, 0.84f}, dark);
    } else if (type.shape == "fridge") {
        b.Add(*Mesh::Box(), {0.f, 0.8f, 0.f}, engine::kIdentity, {0.8f, 1.6f, 0.7f}, c);
        b.Add(*Mesh::Box(), {0.f, 1.05f, 0.36f}, engine::kIdentity, {0.78f, 0.03f, 0.03f}, dark);
        b.Add(*Mesh::Box(), {0.3f, 0.7f, 0.37f}, engine::kIdentity, {0.05f, 0.4f, 0.05f}, dark);
    } else if (type.shape == "engine") {
        b.Add(*Mesh::Box(), {0.f, 0.4f, 0.f}, engine::kIdentity, {1.2f, 0.8f, 0.9f}, c);
        for (float x : {-0.35f, 0.f, 0.35f})
            b.Add(*Mesh::Cylinder(), {x, 0.9f, 0.f}, engine::kIdentity, {0.25f, 0.25f, 0.25f}, dark);
    } else {  // car
        // Any shape word not matched above ends up here too, so a new shape needs its own branch
        // before this one.
        b.Add(*Mesh::Box(), {0.f, 0.55f, 0.f}, engine::kIdentity, {1.f, 0.5f, 2.2f}, c);
        b.Add(*Mesh::Box(), {0.f, 0.98f, -0.15f}, engine::kIdentity, {0.9f, 0.4f, 1.1f}, Shade(c, 0.85f));
        // The quarter turn about z lays the wheel's axis along x; radius 0.3 at height 0.3 makes
        // it touch the ground.
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.7f, 0.7f})
                b.Add(*Mesh::Cylinder(), {x, 0.3f, z}, Euler(0.f, 0.f, 90.f), {0.6f, 0.2f, 0.6f},
                      engine::Color::Hex(0x26282b));
    }
    std::shared_ptr<engine::Mesh> unit = b.Build(type.name);
    // Every shape is authored about one unit across; the type's size scales it.
    engine::ModelBuilder scaled;
    // Scaling about the origin keeps the base on y = 0: size 2 makes the 0.8 tall crate body 1.6
    // tall.
    scaled.Add(*unit, {0.f, 0.f, 0.f}, engine::kIdentity, Vec3{type.size});
    return scaled.Build(type.name);
}

// The returned reference holds only until ResetLooks() destroys the set.
ProductionLooks& Looks() {
    auto& slot = Slot();
    if (slot) return *slot;
    const ProductionData& data = Production();
    ProductionLooks& l = slot.emplace();
    // Material() looks up with at(), so a name absent from the loaded materials throws
    // std::out_of_range.
    l.junkActive = ColorMaterial(data.Material("junkActive"), "Junk active");
    l.junkPassive = ColorMaterial(data.Material("junkPassive"), "Junk passive");
    l.barGreen = ColorMaterial(data.Material("barGreen"), "Load bar green");
    l.barOrange = ColorMaterial(data.Material("barOrange"), "Load bar orange");
    l.barRed = ColorMaterial(data.Material("barRed"), "Load bar red");
    l.station = ColorMaterial(data.Material("station"), "Station");
    l.stationDark = ColorMaterial(data.Material("stationDark"), "Station dark");
    l.blade = ColorMaterial(data.Material("blade"), "Blade");
    l.aura = ColorMaterial(data.Material("aura"), "Product aura");
    l.aura->SetLit(false);
    // White, because each product's colour is built into its mesh below.
    l.product = ColorMaterial(engine::Color::White(), "Product");
    l.coin = ColorMaterial(data.Material("coin"), "Coin");
    l.scrap = engine::Material::Create(engine::Color::White(), engine::Palette::DefaultTexture(), "Scrap");
    for (auto& [id, type] : data.junkTypes) {
        // Keyed by the map's key, not by the type field inside the record.
        l.junkMeshes[id] = JunkMesh(type);
        l.junkIcons[id] = GradientSprite(type.icon);
    }
    for (const ProductKind& kind : data.products) {
        // A metal block with a darker band round its middle.
        engine::ModelBuilder b;
        // Centred on the origin, unlike junk, and one unit wide: kind.size is not applied here.
        b.Add(*engine::Mesh::Box(), {0.f, 0.f, 0.f}, engine::kIdentity, {1.f, 1.f, 1.f}, kind.color);
        b.Add(*engine::Mesh::Box(), {0.f, 0.f, 0.f}, engine::kIdentity, {1.04f, 0.2f, 1.04f},
              Shade(kind.color, 0.7f));
        l.productMeshes[kind.value] = b.Build("Product " + std::to_string(kind.value));
    }
    engine::ModelBuilder coin;
    coin.Add(*engine::Mesh::Cylinder(), {0.f, 0.f, 0.f}, engine::Euler(90.f, 0.f, 0.f), {0.7f, 0.1f, 0.7f});
    // The inner disc is 0.12 thick against 0.1, so it stands 0.01 proud on both faces.
    coin.Add(*engine::Mesh::Cylinder(), {0.f, 0.f, 0.f}, engine::Euler(90.f, 0.f, 0.f), {0.5f, 0.12f, 0.5f},
             engine::Color::Hex(0xd9a520));
    l.coinMesh = coin.Build("Coin");
    return l;
}

// The next Looks() call rebuilds from whatever Production() then holds.
void ResetLooks() {
    Slot().reset();
}

}  // namespace content

/*
 * Keeps one shared table of layer names and, for each layer, a mask of the layers it collides
 * with. Lookups and changes go through that same table, so a change shows in the next query. Layer
 * numbers are checked against kCount before they index it.
 */
#include "engine/physics/layers.h"

#include <array>

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<LayerMask, Layers::kCount> collides;
    LayerTable() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        collides.fill(kAllLayers);
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even for calls made while other statics are being
    // initialised.
    static LayerTable table;
    return table;
}

bool Valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return Valid(layer) ? Table().names[size_t(layer)] : std::string();
}

bool Layers::SetName(int layer, std::string name) {
    if (!Valid(layer)) return false;
    // A name belongs to one layer at most, though a layer may be given its own name again. An
    // empty name is never found, so several layers can go unnamed.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
    Table().names[size_t(layer)] = std::move(name);
    return true;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (std::string_view n : names) m |= Bit(NameToLayer(n));
    return m;
}

void Layers::SetLayerCollision(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto& c = Table().collides;
    if (collide) {
        // Both rows change together because LayersCollide reads only the first layer's row.
        // Turning off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        c[size_t(a)] |= Bit(b);
        c[size_t(b)] |= Bit(a);
    } else {
        c[size_t(a)] &= ~Bit(b);
        c[size_t(b)] &= ~Bit(a);
    }
}

bool Layers::LayersCollide(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    return (Table().collides[size_t(a)] & Bit(b)) != 0;
}

LayerMask Layers::CollisionMask(int layer) {
    return Valid(layer) ? Table().collides[size_t(layer)] : 0u;
}

void Layers::Reset() {
    Table().Reset();
}

}  // namespace engine

#pragma once
// Physics layers 0-31 with names, and the matrix that decides which layer pairs meet, for contacts
// and triggers alike. Project-wide settings: content names layers and sets the matrix at load.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// One bit per layer.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;  // named "Default"

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside 0-31.
    static std::string LayerToName(int layer);
    // False (and nothing changes) for an index outside 0-31 or a name another layer already has.
    static bool SetName(int layer, std::string name);

    static LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? LayerMask(1u) << layer : 0u; }
    // Mask of the named layers; a name no layer has adds nothing.
    static LayerMask Mask(std::initializer_list<std::string_view> names);

    // Symmetric: SetLayerCollision(a, b, x) also sets (b, a).
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    // The layers that layer `layer` meets.
    static LayerMask CollisionMask(int layer);

    // Back to the start state: only layer 0 named ("Default"), every pair meets.
    static void Reset();
};

}  // namespace engine

#pragma once
// The sign over the press mouth that shows where to unload: a pointer bobbing there, seen from the
// driving view, lit with a beam while the crane's magnet carries load, and a burst as a load drops.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class DropMarker : public engine::Component {
public:
    // A load has gone into the press.
    void Burst();
    bool Lit() const { return _lit; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Set by the station's builder.
    engine::Handle<engine::Transform> pointer;
    engine::Handle<engine::MeshRenderer> pointerRenderer;
    engine::Handle<engine::GameObject> beam;
    engine::Handle<engine::ParticleSystem> burst;
    std::shared_ptr<engine::Material> idleMaterial, litMaterial;
    float bobHeight = 0.3f;  // metres up and down
    float bobPeriod = 1.6f;  // seconds
    float litPulse = 0.15f;  // extra scale at the top of a lit pulse
    float punch = 0.4f;      // extra scale of the pointer as a load drops

private:
    void SetLit(bool lit);

    bool _lit = false;
    bool _carrying = false;
    int _loadSubscription = 0;
    float _time = 0.f;
    float _punch = 0.f;
    engine::Vec3 _home{0.f};
    engine::Vec3 _scale{1.f};
};

}  // namespace game

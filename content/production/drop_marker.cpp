// The sign over the press mouth: a pointer turned tip down, a beam from the mouth up to it that shows
// while the crane carries load, and the burst of a load dropping in.
#include "content/base/looks.h"
#include "content/production/production_part.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/production/DropMarker.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

std::shared_ptr<engine::Material> Unlit(engine::Color color, const std::string& name) {
    auto m = ColorMaterial(color, name);
    m->SetLit(false);
    return m;
}

engine::ParticleSystem* DropBurst(engine::Transform* parent, Vec3 at, const DropMarkerData& data) {
    GameObject* obj = engine::CreateObject("DropBurst", parent);
    obj->transform().SetLocalPosition(at);
    obj->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});  // the cone opens upwards
    engine::ParticleSettings s;
    s.duration = 0.6f;
    s.looping = false;
    s.playOnEnable = false;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, data.burstCount}};
    s.lifetime = {0.5f, 0.9f};
    s.speed = {4.f, 8.f};
    s.size = {0.14f, 0.26f};
    s.colorA = data.burstA;
    s.colorB = data.burstB;
    s.gravity = 0.9f;
    s.drag = 0.3f;
    s.spin = {90.f, 360.f};
    s.coneAngle = 30.f;
    s.particleShape = engine::ParticleShape::Cube;
    return obj->AddComponent<engine::ParticleSystem>(s);
}

}  // namespace

game::DropMarker* BuildDropMarker(engine::Transform* station, const DropMarkerData& data) {
    GameObject* root = engine::CreateObject("DropMarker", station);
    auto* marker = root->AddComponent<game::DropMarker>();
    marker->idleMaterial = ColorMaterial(data.idle, "drop marker");
    marker->litMaterial = Unlit(data.lit, "drop marker lit");
    marker->bobHeight = data.bobHeight;
    marker->bobPeriod = data.bobPeriod;
    marker->litPulse = data.litPulse;
    marker->punch = data.punch;

    GameObject* pointer = MeshObject("Pointer", &root->transform(), engine::Mesh::Cone(),
                                     marker->idleMaterial, data.position, data.size, {180.f, 0.f, 0.f});
    auto* renderer = pointer->GetComponent<engine::MeshRenderer>();
    renderer->castShadows = false;  // a sign, not a thing standing in the sun
    marker->pointer = &pointer->transform();
    marker->pointerRenderer = renderer;

    // From the mouth up to just under the pointer's bob.
    float top = data.position.y - data.size.y * 0.5f - data.bobHeight;
    float height = std::max(top - data.beamBase.y, 0.1f);
    Vec3 centre{data.beamBase.x, data.beamBase.y + height * 0.5f, data.beamBase.z};
    GameObject* beam =
        MeshObject("Beam", &root->transform(), engine::Mesh::Cylinder(), Unlit(data.beam, "drop marker beam"),
                   centre, {data.beamRadius * 2.f, height, data.beamRadius * 2.f});
    beam->GetComponent<engine::MeshRenderer>()->castShadows = false;
    beam->SetActive(false);
    marker->beam = beam;

    marker->burst = DropBurst(&root->transform(), data.beamBase, data);
    return marker;
}

}  // namespace content

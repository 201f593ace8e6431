/*
 * Builds the game camera as two objects: a rig carrying the follow component, and a child carrying
 * the engine camera at an offset from it. The tuning data supplies a position and rotation for
 * each view, and these are copied into the follow component together with the fog distances. The
 * confetti hangs below the child camera, so the burst keeps its place in the view wherever the rig
 * goes.
 */
#include "content/flow/camera_rig.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/common/GameCamera.h"

namespace content {

using engine::GameObject;

namespace {

// One burst of cubes, played by the camera when a day is complete.
engine::ParticleSystem* Confetti(engine::Transform* parent, const ConfettiLook& look) {
    GameObject* obj = engine::CreateObject("Confetti", parent);
    obj->transform().SetLocalPosition(look.position);
    obj->transform().SetLocalEulerAngles(look.rotation);
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings s;
    s.duration = look.duration;
    s.looping = false;
    // Stays idle when the object is enabled, since the burst must wait until it is asked for.
    s.playOnEnable = false;
    // No steady emission: every cube comes from the single burst at time zero, so look.count is
    // the whole amount.
    s.emissionRate = 0.f;
    s.bursts = {{0.f, look.count}};
    // Range settings come as two-component vectors, with x as the first end and y as the second.
    s.lifetime = {look.lifetime.x, look.lifetime.y};
    s.speed = {look.speed.x, look.speed.y};
    s.size = {look.size.x, look.size.y};
    s.colorA = look.colorA;
    s.colorB = look.colorB;
    s.gravity = look.gravity;
    s.drag = look.drag;
    s.spin = {look.spin.x, look.spin.y};
    s.coneAngle = look.coneAngle;
    s.particleShape = engine::ParticleShape::Cube;
    // Bright to the end: unlit, so the sun leaves no dark faces, and shrinking away instead of fading.
    s.fadeOut = false;
    s.endSizeFactor = 0.f;
    ps->settings = s;
    ps->material = engine::Material::Create(engine::Color::White(), nullptr, "Confetti");
    // The material is created for this system alone, so turning its lighting off changes nothing
    // else.
    ps->material->SetLit(false);
    return ps;
}

}  // namespace

engine::Camera* BuildCameraRig(const FlowTuning& t) {
    // The rig follows, the child camera holds the view offsets.
    GameObject* rig = engine::CreateObject("CameraRig");
    auto* gameCamera = rig->AddComponent<game::GameCamera>();
    GameObject* camObj = engine::CreateObject("Main Camera", &rig->transform());
    // Starts in the vehicle view, the same offset the follow component receives below.
    camObj->transform().SetLocalPosition(t.vehicle.position);
    camObj->transform().SetLocalEulerAngles(t.vehicle.rotation);
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = t.fieldOfView;
    camera->farClip = t.farClip;
    gameCamera->_camera = camera;
    gameCamera->_vehicleOffsetPos = t.vehicle.position;
    gameCamera->_vehicleOffsetRot = t.vehicle.rotation;
    gameCamera->_humanOffsetPos = t.human.position;
    gameCamera->_humanOffsetRot = t.human.rotation;
    gameCamera->_dayCompleteOffsetPos = t.dayComplete.position;
    gameCamera->_dayCompleteOffsetRot = t.dayComplete.rotation;
    gameCamera->_borderOffsetPos = t.border.position;
    gameCamera->_borderOffsetRot = t.border.rotation;
    gameCamera->_normalFogEnd = t.normalFogEnd;
    gameCamera->_borderAnimFogEnd = t.borderAnimFogEnd;
    gameCamera->_conffetiParticle = Confetti(&camObj->transform(), t.confetti);
    // Returns the child's camera; the rig is its parent.
    return camera;
}

}  // namespace content

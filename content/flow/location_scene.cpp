/*
 * Builds a location's scene as a tree under one root object, whose settings component points at
 * the days, the camera start point and the ground controller below it. The fog and sky colours go
 * to the current render settings and the main camera instead, which all locations share, so the
 * location built last decides them. Weather takes two steps: a template is registered under a
 * name, and building a snowy location looks that name up, so registration has to come first.
 */
#include "content/flow/location_scene.h"

#include "content/base/looks.h"
#include "content/flow/flow_data.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "game/ground/GroundController.h"
#include "game/ground/WeatherParticle.h"
#include "game/progression/LocationSettings.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {
// Used both to register and to look up, so the two names can't drift apart.
constexpr const char* kSnowTemplate = "Weather_snow";
}  // namespace

void RegisterWeatherTemplates() {
    engine::Template::Register(kSnowTemplate, [] {
        GameObject* obj = engine::CreateObject(kSnowTemplate);
        // Authored placement: above and ahead of the camera rig.
        obj->transform().SetLocalPosition({0.f, 14.f, 6.f});
        engine::ParticleSettings s;
        s.looping = true;
        s.emissionRate = 60.f;
        // At 60 a second and at most 7 seconds each, about 420 flakes are alive at once, which
        // leaves room below this cap. Raise the cap along with the rate or the lifetime.
        s.maxParticles = 900;
        s.lifetime = {5.f, 7.f};
        s.speed = {0.2f, 0.6f};
        s.size = {0.08f, 0.16f};
        s.colorA = Color::White();
        s.colorB = Color::Hex(0xdfe9f3);
        s.gravity = 0.05f;
        s.shape = engine::EmitterShape::Box;
        // Wide and flat, so flakes start all over a 50 by 50 area at nearly the same height.
        s.boxSize = {50.f, 1.f, 50.f};
        obj->AddComponent<engine::ParticleSystem>(s);
        obj->AddComponent<game::WeatherParticle>();
        return obj;
    });
}

// The caller must have set build.location, which is dereferenced at once. In return this fills in
// root, settings, days and ground.
void BuildFlowLocationScene(LocationSceneBuild& build) {
    const LocationData& loc = *build.location;
    const EnvironmentData& env = loc.environment;

    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.fogColor = env.fogColor;
    // Without a main camera the sky colour is skipped, while the fog colour is set either way.
    if (engine::Camera* main = engine::Camera::Main()) main->backgroundColor = env.sky;

    GameObject* root = engine::CreateObject(loc.scene);
    auto* settings = root->AddComponent<game::LocationSettings>();
    build.root = root;
    build.settings = settings;

    // Names count from one and the array from zero: d = 0 makes "Day1" in days[0]. Each day starts
    // inactive, so what is put under it stays hidden until the day is switched on.
    for (int d = 0; d < 3; ++d) {
        GameObject* day = engine::CreateObject("Day" + std::to_string(d + 1), &root->transform());
        day->SetActive(false);
        build.days[size_t(d)] = day;
    }
    // These are the same objects as in build.days, so whatever is added under those belongs to the
    // settings' days as well.
    settings->day1 = build.days[0];
    settings->day2 = build.days[1];
    settings->day3 = build.days[2];

    GameObject* start = engine::CreateObject("CameraAnimStartPoint", &root->transform());
    start->transform().SetPosition(loc.cameraStartPosition);
    start->transform().SetEulerAngles(loc.cameraStartRotation);
    // The settings keep a pointer to this transform, so the object has to live as long as they do.
    // Both belong to the same root.
    settings->_cameraAnimStartPoint = &start->transform();

    game::LocationEnvironmentData& data = settings->_environmentData;
    // The scene name is part of each material's name, and scene names are unique, so two locations
    // with equal colours still get differently named materials.
    data._groundMaterial = ColorMaterial(env.ground, loc.scene + " ground");
    data._groundMaterialUnderConstruction =
        ColorMaterial(env.groundUnderConstruction, loc.scene + " building");
    data._groundMaterialEnvironment = ColorMaterial(env.groundEnvironment, loc.scene + " surroundings");
    // For "none", the other value the loader lets through, the field is left untouched.
    if (env.weather == "snow") data._weatherParticle = engine::Template::Named(kSnowTemplate);

    GameObject* ground = engine::CreateObject("Ground", &root->transform());
    settings->_groundController = ground->AddComponent<game::GroundController>();
    build.ground = ground;
}

}  // namespace content

/*
 * Builds the base scene of a location and registers the snow template it may refer to. The builder
 * sets fog and sky, creates the root with its settings, day objects and camera start point, then
 * adds the ground, fence and trees. It writes the root, settings, days and ground back into the
 * build record, and later builders such as the ground's rely on them. The weather template must be
 * registered before a snowy location is built.
 */
#include "content/location_scene.h"

#include <cmath>

#include "content/looks.h"
#include "engine/core/random.h"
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
constexpr const char* kSnowTemplate = "Weather_snow";

// `size` is the full width and depth of a yard centred on the parent's origin; `size.y` runs along
// z.
void Fence(engine::Transform* parent, engine::Vec2 size, const std::shared_ptr<engine::Material>& post,
           const std::shared_ptr<engine::Material>& rail) {
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    auto side = [&](Vec3 from, Vec3 to) {
        Vec3 d = to - from;
        float len = glm::length(d);
        // Posts stand about 3 m apart, spread evenly: a 10 m side gets int(3.33) + 1 = 4 posts,
        // 3.33 m apart. At least two are needed, or the division by posts - 1 below would be by
        // zero.
        int posts = std::max(2, int(len / 3.f) + 1);
        for (int i = 0; i < posts; ++i) {
            Vec3 p = from + d * (float(i) / float(posts - 1));
            MeshObject("Post", parent, engine::Mesh::Box(), post, p + Vec3{0.f, 0.6f, 0.f},
                       {0.25f, 1.2f, 0.25f});
        }
        // Rails are long along z, so yaw is measured from +z towards +x: a side running along +x
        // gets 90 degrees.
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        Vec3 mid = (from + to) * 0.5f;
        MeshObject("Rail", parent, engine::Mesh::Box(), rail, mid + Vec3{0.f, 0.9f, 0.f}, {0.12f, 0.12f, len},
                   {0.f, yaw, 0.f});
        MeshObject("Rail", parent, engine::Mesh::Box(), rail, mid + Vec3{0.f, 0.45f, 0.f},
                   {0.12f, 0.12f, len}, {0.f, yaw, 0.f});
    };
    side({-hx, 0.f, -hz}, {hx, 0.f, -hz});
    side({hx, 0.f, -hz}, {hx, 0.f, hz});
    side({hx, 0.f, hz}, {-hx, 0.f, hz});
    side({-hx, 0.f, hz}, {-hx, 0.f, -hz});
}
}  // namespace

void RegisterWeatherTemplates() {
    // The function runs when a template object is wanted, not here, so it captures nothing and
    // sets everything itself.
    engine::Template::Register(kSnowTemplate, [] {
        GameObject* obj = engine::CreateObject(kSnowTemplate);
        // Authored placement: above and ahead of the camera rig.
        obj->transform().SetLocalPosition({0.f, 14.f, 6.f});
        engine::ParticleSettings s;
        s.looping = true;
        s.emissionRate = 60.f;
        // At 60 particles a second and at most 7 seconds of life about 420 are alive at once, so
        // the cap leaves room before a higher rate is cut short.
        s.maxParticles = 900;
        s.lifetime = {5.f, 7.f};
        s.speed = {0.2f, 0.6f};
        s.size = {0.08f, 0.16f};
        s.colorA = Color::White();
        s.colorB = Color::Hex(0xdfe9f3);
        s.gravity = 0.05f;
        s.shape = engine::EmitterShape::Box;
        // A wide, flat emitter: flakes start across 50 by 50 m but within a layer 1 m high.
        s.boxSize = {50.f, 1.f, 50.f};
        obj->AddComponent<engine::ParticleSystem>(s);
        obj->AddComponent<game::WeatherParticle>();
        return obj;
    });
}

void BuildFlowLocationScene(LocationSceneBuild& build) {
    const LocationData& loc = *build.location;
    const EnvironmentData& env = loc.environment;

    // These settings are shared and not owned by the location, so each build overwrites what the
    // previous location set. A missing main camera just skips the sky colour.
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.fogColor = env.fogColor;
    if (engine::Camera* main = engine::Camera::Main()) main->backgroundColor = env.sky;

    GameObject* root = engine::CreateObject(loc.scene);
    auto* settings = root->AddComponent<game::LocationSettings>();
    build.root = root;
    build.settings = settings;

    for (int d = 0; d < 3; ++d) {
        GameObject* day = engine::CreateObject("Day" + std::to_string(d + 1), &root->transform());
        // The days start switched off, so nothing placed in them shows until one is activated.
        day->SetActive(false);
        build.days[size_t(d)] = day;
    }
    settings->day1 = build.days[0];
    settings->day2 = build.days[1];
    settings->day3 = build.days[2];

    GameObject* start = engine::CreateObject("CameraAnimStartPoint", &root->transform());
    start->transform().SetPosition(loc.cameraStartPosition);
    start->transform().SetEulerAngles(loc.cameraStartRotation);
    settings->_cameraAnimStartPoint = &start->transform();

    game::LocationEnvironmentData& data = settings->_environmentData;
    data._groundMaterial = ColorMaterial(env.ground, loc.scene + " ground");
    data._groundMaterialUnderConstruction =
        ColorMaterial(env.groundUnderConstruction, loc.scene + " building");
    data._groundMaterialEnvironment = ColorMaterial(env.groundEnvironment, loc.scene + " surroundings");
    // Any other weather name leaves the particle template unset.
    if (env.weather == "snow") data._weatherParticle = engine::Template::Named(kSnowTemplate);

    GameObject* ground = engine::CreateObject("Ground", &root->transform());
    settings->_groundController = ground->AddComponent<game::GroundController>();
    build.ground = ground;
    // The mesh is already 0.1 thick, which is why the y scale below stays 1. The surroundings'
    // upper face is at -0.05 and the yard's at 0.01, so the yard lies visibly on top.
    auto plane = engine::Mesh::MakeBox({1.f, 0.1f, 1.f});
    MeshObject("Surroundings", &ground->transform(), plane, data._groundMaterialEnvironment,
               {0.f, -0.1f, 0.f}, {loc.yardSize.x * 6.f, 1.f, loc.yardSize.y * 6.f});
    MeshObject("Yard", &ground->transform(), plane, data._groundMaterial, {0.f, -0.04f, 0.f},
               {loc.yardSize.x, 1.f, loc.yardSize.y});

    auto post = ColorMaterial(env.decorColor, loc.scene + " posts");
    auto rail = ColorMaterial(Color::Hex(0x9aa0a6), loc.scene + " rails");
    Fence(&ground->transform(), loc.yardSize, post, rail);

    // Decoration outside the fence: stacks and trees around the yard.
    auto decor = ColorMaterial(env.decorColor, loc.scene + " decor");
    auto trunk = ColorMaterial(Color::Hex(0x5b4030), loc.scene + " trunks");
    for (int i = 0; i < env.decorCount; ++i) {
        // Trees are spread evenly round the circle, then nudged: 12 of them stand 30 degrees
        // apart, give or take about 8.6 degrees each.
        float angle =
            float(i) / float(std::max(1, env.decorCount)) * 6.2831853f + engine::Random::Range(-0.15f, 0.15f);
        // Measured from the longer side: a yard of 40 by 30 puts trees 24 to 32 m from the centre.
        float r = std::max(loc.yardSize.x, loc.yardSize.y) * 0.5f + engine::Random::Range(4.f, 12.f);
        Vec3 p{std::sin(angle) * r, 0.f, std::cos(angle) * r};
        MeshObject("Trunk", &ground->transform(), engine::Mesh::Cylinder(), trunk, p + Vec3{0.f, 0.8f, 0.f},
                   {0.4f, 1.6f, 0.4f});
        float h = engine::Random::Range(2.f, 3.5f);
        // The trunk is 1.6 high, so lifting the crown by half its own height sets its base on the
        // trunk's top whatever height was drawn.
        MeshObject("Crown", &ground->transform(), engine::Mesh::Cone(), decor,
                   p + Vec3{0.f, 1.6f + h * 0.5f, 0.f}, {2.f, h, 2.f});
    }
}

}  // namespace content

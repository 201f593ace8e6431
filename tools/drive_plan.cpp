// Plans a finger replay for a fresh game: drag the crane to fitting active junk, steer its magnet into
// the station's drop point, let go, and wait until the coins for what was delivered are paid. The
// plan is played against the real game in-process (fixed frame time, fresh store, same content), so
// the game run with the replay repeats it frame for frame.
//   ferrous_drive_plan [--content DIR] REPLAY_OUT
// Prints "frames N", "money M" and one "delivered ID KG" line per piece that went into the press.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/base/install_layout.h"
#include "content/boot.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/input/CarInputHandler.h"
#include "game/input/InputControl.h"
#include "game/production/PressDropPoint.h"
#include "game/production/Shredder.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace {

using engine::Vec3;

constexpr int kMaxFrames = 9000;
constexpr float kPlaneDistance = 50.f;  // the drag is measured this far in front of the input camera
constexpr int kWidth = 1280, kHeight = 720;

int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous_drive_plan: %s\n", line.c_str());
    return 1;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

struct Piece {
    game::CollactableCube* cube;
    float distance;
};

class Planner {
public:
    std::vector<std::string> lines;
    std::vector<std::pair<int, float>> delivered;
    int expectedMoney = 0;  // 10 for every whole kilogram of every delivered piece

    // The input of the next frame.
    engine::RawInput Decide(int frame) {
        engine::RawInput raw;
        game::Crane* crane = CurrentCrane();
        game::InputControl* input =
            game::Resource::Instance ? game::Resource::Instance->InputControl() : nullptr;
        switch (phase_) {
            case Phase::Wait:
                if (crane && input && input->enabled() && ++readyFrames_ > 30) {
                    down_ = {float(kWidth / 2), float(kHeight / 2)};
                    Touch(raw, frame, "down", down_);
                    phase_ = Phase::Collect;
                    phaseStart_ = frame;
                }
                return raw;
            case Phase::Collect:
            case Phase::Deliver:
                Steer(raw, frame, *crane);
                return raw;
            case Phase::Release:
                lines.push_back(std::to_string(frame) + " touch up");
                phase_ = Phase::Paying;
                return raw;
            case Phase::Paying:
            case Phase::Done:
                return raw;
        }
        return raw;
    }

    // After the frame: note deliveries and payment.
    void Observe(int frame) {
        for (auto& t : tracked_) {
            if (t.counted || engine::Prefs::GetInt(std::to_string(t.id), 0) != 1) continue;
            t.counted = true;
            delivered.push_back({t.id, t.weight});
            expectedMoney += 10 * int(t.weight);
        }
        if ((phase_ == Phase::Collect || phase_ == Phase::Deliver) && !delivered.empty())
            phase_ = Phase::Release;
        // Paid once the money has reached what the pieces owe and then stays put for a while.
        if (phase_ == Phase::Paying && game::GameManager::Instance) {
            int money = game::GameManager::Instance->Money();
            paidFrames_ = money == paidMoney_ ? paidFrames_ + 1 : 0;
            paidMoney_ = money;
            if (money >= expectedMoney && paidFrames_ > 300) phase_ = Phase::Done;
        }
        lastFrame_ = frame;
    }

    bool done() const { return phase_ == Phase::Done; }
    int money() const { return paidMoney_; }

    void TrackJunk() {
        if (!tracked_.empty() || !game::LevelController::Instance) return;
        auto* settings = game::LevelController::Instance->LocationSettings();
        if (!settings) return;
        for (auto* cube : settings->gameObject().GetComponentsInChildren<game::CollactableCube>(true))
            if (cube->_identifier != 0) tracked_.push_back({cube->_identifier, cube->_weight, false});
    }

private:
    enum class Phase { Wait, Collect, Deliver, Release, Paying, Done };
    struct Tracked {
        int id;
        float weight;
        bool counted;
    };

    static game::Crane* CurrentCrane() {
        game::Player* p = game::Resource::Instance ? game::Resource::Instance->Player() : nullptr;
        return p ? p->currentCrane.Get() : nullptr;
    }

    void Touch(engine::RawInput& raw, int frame, const char* kind, engine::Vec2 p) {
        raw.touchDown = true;
        raw.touchPosition = p;
        lines.push_back(std::to_string(frame) + " touch " + kind + " " + std::to_string(int(p.x)) + " " +
                        std::to_string(int(p.y)));
        last_ = p;
    }

    // Active pieces that still fit, nearest to the magnet first, skipping those too close under the
    // crane for the magnet to reach.
    game::CollactableCube* NextPiece(game::Crane& crane) {
        Vec3 magnet = Flat(crane.MagnetTrigger()->transform().position());
        Vec3 body = Flat(crane.CraneController()->transform().position());
        float reach = engine::Distance(magnet, body);
        game::CraneModel* model = crane.CraneModel();
        std::vector<Piece> candidates;
        auto* settings = game::LevelController::Instance->LocationSettings();
        for (auto* cube : settings->gameObject().GetComponentsInChildren<game::CollactableCube>()) {
            if (cube->gameObject().layer() != game::CollactableCube::ActiveJunkLayer) continue;
            if (cube->Collected() || cube->PreperedToCollect()) continue;
            if (model->activatedItemWeight + cube->GetItemWeight() > model->maxKgLimit) continue;
            if (int(cube->GetItemWeight()) < 1) continue;  // worth money
            Vec3 at = Flat(cube->transform().position());
            if (engine::Distance(at, body) < reach * 0.8f) continue;
            if (std::find(skipped_.begin(), skipped_.end(), cube) != skipped_.end()) continue;
            candidates.push_back({cube, engine::Distance(at, magnet)});
        }
        if (candidates.empty()) return nullptr;
        return std::min_element(candidates.begin(), candidates.end(),
                                [](const Piece& a, const Piece& b) { return a.distance < b.distance; })
            ->cube;
    }

    // Where the steered point (the magnet while collecting, the crane's centre while delivering)
    // should go next.
    Vec3 Target(int frame, game::Crane& crane) {
        if (phase_ == Phase::Collect) {
            game::CraneModel* model = crane.CraneModel();
            bool enough = model->currentWeight >= model->maxKgLimit * 0.5f || frame - phaseStart_ > 1800;
            if (target_ && (target_->PreperedToCollect() || target_->Collected())) target_ = nullptr;
            if (target_ && frame - targetStart_ > 360) {
                skipped_.push_back(target_);  // stuck behind something
                target_ = nullptr;
            }
            if (!target_ && !enough) {
                target_ = NextPiece(crane);
                targetStart_ = frame;
            }
            if (target_) return Flat(target_->transform().position());
            if (model->currentWeight > 0.f) phase_ = Phase::Deliver;
        }
        // In the station's zone the upper body faces the zone, so the crane comes in straight from in
        // front of the press: first to a point well ahead of the zone, then along the station's axis.
        auto* settings = game::LevelController::Instance->LocationSettings();
        engine::Transform& station = *settings->Shredder()->transform().parent();
        Vec3 body = Flat(crane.CraneController()->transform().position());
        Vec3 approach = Flat(station.TransformPoint({0.f, 0.f, -10.f}));
        if (!onApproach_ && engine::Distance(body, approach) < 0.8f) onApproach_ = true;
        return onApproach_ ? Flat(station.TransformPoint({0.f, 0.f, 2.f})) : approach;
    }

    void Steer(engine::RawInput& raw, int frame, game::Crane& crane) {
        Vec3 target = Target(frame, crane);
        Vec3 magnet = Flat(crane.MagnetTrigger()->transform().position());
        Vec3 steered =
            phase_ == Phase::Deliver ? Flat(crane.CraneController()->transform().position()) : magnet;
        Vec3 to = target - steered;
        float distance = engine::Magnitude(to);
        Vec3 dir = distance > 1e-4f ? to / distance : Vec3{0.f, 0.f, 1.f};
        // Pushing against a heavy piece: turn aside for a moment, the other way each time.
        if (frame % 30 == 0) {
            if (frame > detourUntil_ && engine::Distance(steered, lastSteered_) < 0.1f) {
                detourUntil_ = frame + 45;
                detourSide_ = -detourSide_;
            }
            lastSteered_ = steered;
        }
        if (frame < detourUntil_) dir = engine::AngleAxis(90.f * detourSide_, engine::vec3::up) * dir;
        float throttle = onApproach_ ? 0.6f : std::clamp(distance / 3.f, 0.45f, 1.f);
        float yaw = game::GameCamera::Instance ? game::GameCamera::Instance->GetLocalEularYAngle() : 0.f;
        Vec3 delta = engine::AngleAxis(-yaw, engine::vec3::up) * dir * throttle;

        // The finger point whose plane point, flattened, lies `delta` from the drag's anchor.
        auto* handler = dynamic_cast<game::CarInputHandler*>(crane.InputHandler());
        engine::Camera* camera = game::Resource::Instance->InputCamera();
        Vec3 goal = handler->_startPoint + delta;
        Vec3 cp = camera->transform().position(), f = camera->transform().forward();
        float y = cp.y + (kPlaneDistance - f.x * (goal.x - cp.x) - f.z * (goal.z - cp.z)) / f.y;
        Vec3 screen = camera->WorldToScreenPoint({goal.x, y, goal.z});
        engine::Vec2 p{std::round(std::clamp(screen.x, 1.f, float(kWidth - 1))),
                       std::round(std::clamp(screen.y, 1.f, float(kHeight - 1)))};
        if (std::getenv("FERROUS_PLAN_DEBUG") && frame % 30 == 0)
            std::fprintf(
                stderr,
                "%d phase %d magnet %.2f %.2f body %.2f %.2f target %.2f %.2f load %.1f p %.0f %.0f\n", frame,
                int(phase_), magnet.x, magnet.z, steered.x, steered.z, target.x, target.z,
                crane.CraneModel()->currentWeight, p.x, p.y);
        if (p != last_)
            Touch(raw, frame, "move", p);
        else {
            raw.touchDown = true;
            raw.touchPosition = p;
        }
    }

    Phase phase_ = Phase::Wait;
    int readyFrames_ = 0, paidFrames_ = 0, paidMoney_ = 0, phaseStart_ = 0, targetStart_ = 0, lastFrame_ = 0;
    engine::Vec2 down_{0.f}, last_{0.f};
    bool onApproach_ = false;
    int detourUntil_ = 0;
    float detourSide_ = 1.f;
    Vec3 lastSteered_{0.f};
    game::CollactableCube* target_ = nullptr;
    std::vector<game::CollactableCube*> skipped_;
    std::vector<Tracked> tracked_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir = content::ContentDirBeside(engine::ExecutableDir());
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            contentDir = argv[++i];
        else if (out.empty() && a.rfind("--", 0) != 0)
            out = a;
        else
            return Fail("usage: ferrous_drive_plan [--content DIR] REPLAY_OUT");
    }
    if (out.empty()) return Fail("usage: ferrous_drive_plan [--content DIR] REPLAY_OUT");
    engine::Log::SetStderr(false);
    try {
        content::Load({contentDir, ""});
    } catch (const content::ContentError& e) {
        return Fail(e.what());
    }
    engine::Prefs::Use(nullptr);
    Planner planner;
    int frames = 0;
    {
        engine::World world;
        engine::Screen::SetSize(kWidth, kHeight);
        {
            engine::BuildScope scope;
            content::BuildMainScene();
        }
        for (; frames < kMaxFrames && !planner.done(); ++frames) {
            planner.TrackJunk();
            engine::Input::Feed(planner.Decide(frames));
            world.Frame(engine::World::kHeadlessFrameTime);
            planner.Observe(frames);
        }
    }
    if (!planner.done()) return Fail("no delivery paid within " + std::to_string(kMaxFrames) + " frames");
    std::ofstream file(out);
    file << "# planned by ferrous_drive_plan\n";
    for (auto& line : planner.lines) file << line << "\n";
    if (!file) return Fail(out + ": cannot write the replay");
    std::printf("frames %d\nowed %d\nmoney %d\n", frames, planner.expectedMoney, planner.money());
    for (auto& [id, kg] : planner.delivered) std::printf("delivered %d %g\n", id, double(kg));
    return 0;
}

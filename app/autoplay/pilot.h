#pragma once
// The pilot: plays the game through the finger alone. Each frame it looks at the scene, decides,
// and hands back the finger's sample for the input seam, the same a mouse or touch screen gives.
// It taps past the start panel, loads the crane with the nearest pieces that fit, unloads at the
// station, buys the next level at the pad whenever it can pay, and presses the next-day button.
#include <map>
#include <optional>
#include <string>

#include "app/autoplay/finger.h"
#include "app/autoplay/scene_view.h"
#include "engine/core/input.h"

namespace autoplay {

struct PilotSettings {
    int days = -1;      // stop once this many days are done and the next has begun; -1: no limit
    bool tour = false;  // stop once the first location's first day begins again
};

class Pilot {
public:
    explicit Pilot(PilotSettings settings) : settings_(settings) {}

    // Once a frame, before the input is fed.
    engine::RawInput Next();
    // The player takes over: the finger lifts for good.
    void HandOver();

    bool flying() const { return flying_; }
    // True when the settings' end is reached or the pilot gave up; the run should end.
    bool finished() const { return finished_; }
    // True when it gave up on a day it could not finish.
    bool failed() const { return failed_; }
    int daysDone() const { return daysDone_; }

private:
    enum class Goal { None, Collect, Unload, LeaveStation, Buy, LeavePad };

    struct Press {
        engine::Vec2 at{0.f};
        int step = 0;
    };

    void Watch(const SceneView& view);
    bool AtTheEnd(const SceneView& view);
    void Play(const SceneView& view);
    void PressAt(engine::Vec2 at);
    bool Pressing();
    engine::Vec2 Anchor() const;

    // Driving (pilot_drive.cpp).
    Goal Decide(const SceneView& view, const CraneView& crane, engine::Vec3& target, float& throttle);
    void Drive(const SceneView& view, const CraneView& crane);
    void Steer(const SceneView& view, const CraneView& crane, engine::Vec3 target, float throttle);
    const Piece* NearestFit(const SceneView& view, const CraneView& crane) const;
    engine::Vec3 MagnetTo(const SceneView& view, const CraneView& crane, engine::Vec3 point, float& throttle);
    bool Stuck(const CraneView& crane, float throttle);
    void GiveUp(const SceneView& view, const std::string& why);

    PilotSettings settings_;
    Finger finger_;
    engine::Vec2 anchor_{0.f};
    std::optional<Press> press_;
    bool flying_ = true;
    bool finished_ = false;
    bool failed_ = false;
    bool moneyWentNegative_ = false;

    // The day being played and the one whose button was pressed, for the day's line.
    bool playing_ = false;
    float dayStart_ = 0.f;
    struct DayDone {
        int location = 0, day = 0, money = 0, level = 0;
        float seconds = 0.f;
        float at = 0.f;  // game time of the press
    };
    std::optional<DayDone> pressedNextDay_;
    int daysDone_ = 0;

    // Driving state.
    int chasing_ = 0;  // identifier of the piece driven to
    float chaseStart_ = 0.f;
    std::map<int, float> skipUntil_;  // pieces left alone for a while, by identifier
    bool unloadedHere_ = false;       // unloaded since entering the station
    float lastLoad_ = 0.f;
    bool padVisited_ = false;  // bought what the visit offered; leave the pad before the next
    float padSince_ = -1.f;
    float lastPress_ = -10.f;
    float idleSince_ = -1.f;
    engine::Vec3 stuckFrom_{0.f};
    float stuckSince_ = -1.f;
    float escapeUntil_ = -1.f;
    float escapeSide_ = 1.f;
};

}  // namespace autoplay

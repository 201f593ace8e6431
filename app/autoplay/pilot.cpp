#include "app/autoplay/pilot.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace autoplay {

using engine::Vec2;

namespace {
// Game seconds: a day that takes longer has the pilot lost, whatever it is doing.
constexpr float kDayLimit = 900.f;

std::string DayLine(int location, int day, float seconds, int money, int level) {
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: location %d day %d done in %.1f s, %d money, level %d",
                  location + 1, day + 1, seconds, money, level);
    return line;
}
}  // namespace

engine::RawInput Pilot::Next() {
    if (!flying_ || finished_) {
        finger_.Lift();
        return finger_.Sample();
    }
    SceneView view = LookAtScene();
    Watch(view);
    if (!Pressing()) Play(view);
    return finger_.Sample();
}

void Pilot::HandOver() {
    if (!flying_) return;
    flying_ = false;
    finger_.Lift();
    engine::Log::Info("autoplay: the player took over");
}

// Bookkeeping that does not depend on what the pilot does next: the money, and the day's line once
// the press on the next-day button has taken.
void Pilot::Watch(const SceneView& view) {
    if (view.money < 0 && !moneyWentNegative_) {
        moneyWentNegative_ = true;
        engine::Log::Error("autoplay: money went negative: " + std::to_string(view.money));
    }
    // A press that did not take (the button moved away under the finger) is tried again.
    if (pressedNextDay_ && view.inputEnabled && engine::Time::Now() - pressedNextDay_->at > 2.f)
        pressedNextDay_.reset();
    if (pressedNextDay_ && !view.inputEnabled) {
        const DayDone& d = *pressedNextDay_;
        engine::Log::Info(DayLine(d.location, d.day, d.seconds, d.money, d.level));
        pressedNextDay_.reset();
        playing_ = false;
        ++daysDone_;
    }
}

bool Pilot::AtTheEnd(const SceneView& view) {
    if (daysDone_ == 0 || pressedNextDay_) return false;
    if (settings_.days > 0 && daysDone_ >= settings_.days) return true;
    return settings_.tour && view.location == 0 && view.day == 0;
}

void Pilot::Play(const SceneView& view) {
    if (!view.inputEnabled || view.covered) {
        finger_.Lift();
        return;
    }
    float now = engine::Time::Now();
    if (view.startPanel) {
        if (AtTheEnd(view)) {
            finished_ = true;
            finger_.Lift();
            return;
        }
        anchor_ = Anchor();
        PressAt(anchor_);
        playing_ = true;
        dayStart_ = now;
        return;
    }
    if (playing_ && now - dayStart_ > kDayLimit) {
        GiveUp(view, "still not done after " + std::to_string(int(kDayLimit)) + " s");
        return;
    }
    if (view.upgradePanel && view.upgradeButton && now - lastPress_ > 0.8f) {
        lastPress_ = now;
        PressAt(*view.upgradeButton);
        return;
    }
    if (view.gameplayPanel && view.nextDayButton && !pressedNextDay_) {
        pressedNextDay_ =
            DayDone{view.location, view.day, view.money, view.level, playing_ ? now - dayStart_ : 0.f, now};
        PressAt(*view.nextDayButton);
        return;
    }
    if (view.crane && (view.gameplayPanel || view.upgradePanel))
        Drive(view, *view.crane);
    else
        finger_.Lift();
}

// A tap: the finger lifts if it was down, touches for one frame, and lifts.
void Pilot::PressAt(Vec2 at) {
    press_ = Press{at, finger_.down() ? 0 : 1};
    Pressing();
}

bool Pilot::Pressing() {
    if (!press_) return false;
    switch (press_->step++) {
        case 0:
            finger_.Lift();
            return true;
        case 1:
            finger_.Touch(press_->at);
            return true;
        default:
            finger_.Lift();
            press_.reset();
            return true;
    }
}

// Where driving touches go down: low in the middle of the screen, off every button.
Vec2 Pilot::Anchor() const {
    float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    for (Vec2 f :
         {Vec2{0.5f, 0.3f}, Vec2{0.35f, 0.3f}, Vec2{0.65f, 0.3f}, Vec2{0.5f, 0.5f}, Vec2{0.3f, 0.6f}}) {
        Vec2 p{f.x * w, f.y * h};
        if (!OverInterface(p)) return p;
    }
    return {0.5f * w, 0.3f * h};
}

void Pilot::GiveUp(const SceneView& view, const std::string& why) {
    engine::Log::Warning("autoplay: location " + std::to_string(view.location + 1) + " day " +
                         std::to_string(view.day + 1) + " cannot be finished: " + why);
    failed_ = true;
    finished_ = true;
    finger_.Lift();
}

}  // namespace autoplay
